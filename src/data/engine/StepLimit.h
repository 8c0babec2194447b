#pragma once

#include <cstdint>

class Database;

// Ends the work of a connection once it has run a number of the engine's steps (its virtual
// machine's instructions), while the limit lives: work on a file from elsewhere (the restore's
// trial of a backup) may meet what that file defines and never end. Counted in steps, not in
// time, so that the same work ends at the same point on any machine. The statement running when
// the limit is met fails with SQLITE_INTERRUPT (a write rolls back the transaction it ran in), and
// so does any later one of more than a few steps while the limit lives.
class StepLimit {
public:
  StepLimit(Database& db, int64_t steps);
  ~StepLimit();
  StepLimit(const StepLimit&) = delete;
  StepLimit& operator=(const StepLimit&) = delete;

  bool Reached() const { return m_callsLeft < 0; }

private:
  static int Progress(void* limit);

  Database& m_db;
  int64_t m_callsLeft;
};

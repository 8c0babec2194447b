#pragma once

class WaitClock;
struct sqlite3;

// How a connection meets another workstation's write: it waits for the lock, with the wait cursor
// shown, up to kLimitMs before its statement fails with "database is locked" (the error guard's
// "… bitte versuchen Sie es in einem Augenblick noch einmal"). A long write of another workstation
// (a user import, a merge) thus delays a desk action or an open instead of failing it. One thread
// uses the connections, so one wait runs at a time.
namespace BusyWait {

inline constexpr int kLimitMs = 30000;

// Makes the connection wait as above.
void Install(sqlite3* db);
// The statement that may have waited has ended: the wait cursor goes.
void End();
// A step of many statements begins and ends: a read under one lock (ReadSnapshot), or a step on
// connections of its own that reads the whole library (the backup's preparation, the move). Once
// a wait ran out in it, its later statements fail at once instead of each waiting the whole limit
// again, so a key that reads, or a backup, answers after one wait, with the busy message. Steps
// nest; per thread.
void BeginStep();
void EndStep();
// Whether a wait ran out in the step under way.
bool RanOutInStep();

// A step for the lifetime of the object.
class Step {
public:
  Step() { BeginStep(); }
  ~Step() { EndStep(); }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  bool RanOut() const { return RanOutInStep(); }
};

// The time base of the waits; nullptr puts back the steady clock (tests give their own).
void SetClock(WaitClock* clock);

} // namespace BusyWait

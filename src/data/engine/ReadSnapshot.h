#pragma once

class Database;

// A read of many statements under one shared lock: a deferred transaction from construction to
// destruction, so the statements see one state of the file and each skips taking and checking
// the lock again. Inside a transaction it does nothing; a Transaction begun inside it nests as
// a savepoint and its writes stand. Keep it short: while it lasts, other workstations cannot
// commit, so no message may wait inside it.
class ReadSnapshot {
public:
  explicit ReadSnapshot(Database& db);
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
  Database& m_db;
  bool m_active = false;
};

#include "data/engine/ReadSnapshot.h"

#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"

#include <sqlite3.h>

ReadSnapshot::ReadSnapshot(Database& db) : m_db(db) {
  if (m_db.m_depth > 0 || m_db.Handle() == nullptr) return;
  // A failed begin leaves every statement taking its own lock, as without the snapshot.
  if (sqlite3_exec(m_db.Handle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  m_active = true;
  m_db.SetDepth(1);
  BusyWait::BeginStep();
}

ReadSnapshot::~ReadSnapshot() {
  if (!m_active) return;
  m_db.SetDepth(0);
  // Only reads and released savepoints stand inside: the commit ends the read; after an error
  // the engine rolled back on its own and nothing is left to end.
  if (!sqlite3_get_autocommit(m_db.Handle()) &&
      sqlite3_exec(m_db.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  BusyWait::EndStep();
  m_db.RunWaitingWork();
}

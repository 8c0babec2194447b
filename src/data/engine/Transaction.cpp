#include "data/engine/Transaction.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <sqlite3.h>

#include <optional>

namespace {

void Run(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  statement.Step();
}

QString SavepointName(int level) { return QStringLiteral("tavik_level_") + QString::number(level); }

} // namespace

Transaction::Transaction(Database& db) : m_db(db), m_level(db.m_depth) {
  // Also a savepoint: inside a read snapshot its writes would be rolled back unseen at its end.
  if (const std::optional<QString> stopped = db.WritesStopped())
    throw DbException(*stopped, DbException::kWritesStopped);
  Run(m_db, m_level == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                         : QStringLiteral("SAVEPOINT ") + SavepointName(m_level));
  m_db.SetDepth(m_level + 1);
}

Transaction::~Transaction() {
  if (!m_active) return;
  try {
    End(false);
  } catch (const DbException&) {
    // A failed rollback leaves nothing to undo here: the engine has ended the transaction.
  }
}

void Transaction::Commit() { End(true); }

void Transaction::Rollback() { End(false); }

void Transaction::End(bool commit) {
  if (!m_active)
    throw DbException(QStringLiteral("The transaction has already ended."),
                      DbException::kProgramFault);
  if (m_db.m_depth != m_level + 1)
    throw DbException(QStringLiteral("An inner transaction is still open."),
                      DbException::kProgramFault);
  m_active = false;
  // Work waiting for the transactions to end runs once the outermost one has, however it ended.
  struct AfterOutermost {
    Database& db;
    bool outermost;
    ~AfterOutermost() {
      if (outermost) db.RunWaitingWork();
    }
  } after{m_db, m_level == 0};
  // After an error that made the engine roll back on its own, no transaction is left to end; a
  // commit fails with that error.
  if (m_db.TransactionLost()) {
    const DbException cause = m_db.LostTransactionError();
    m_db.SetDepth(m_level);
    if (commit) throw cause;
    return;
  }
  m_db.SetDepth(m_level);
  if (m_level == 0) {
    try {
      Run(m_db, commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    } catch (const DbException&) {
      // A commit that failed leaves nothing half done: the whole transaction is undone.
      if (!sqlite3_get_autocommit(m_db.Handle()))
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  } else {
    if (!commit) Run(m_db, QStringLiteral("ROLLBACK TO ") + SavepointName(m_level));
    Run(m_db, QStringLiteral("RELEASE ") + SavepointName(m_level));
  }
}

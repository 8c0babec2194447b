/*
 * Builds the layer's one error type and sorts its codes by their low byte, SQLite's primary code:
 * damage, busy, or neither, with copies marked when the engine ended the transaction.
 */
#include "data/engine/DbException.h"

#include <sqlite3.h>

DbException::DbException(const QString& description, int code, int systemError)
    : m_description(description), m_utf8(description.toUtf8()), m_code(code),
      m_systemError(systemError) {}

// These codes carry SQLite primary codes in their low byte, so primary-code checks like IsDamage
// treat them as the engine's own.
static_assert((DbException::kForeignDatabase & 0xFF) == SQLITE_NOTADB);
static_assert((DbException::kLockFileUnusable & 0xFF) == SQLITE_CANTOPEN);
static_assert((DbException::kRefusedValues & 0xFF) == SQLITE_CORRUPT);
static_assert((DbException::kWritesStopped & 0xFF) == SQLITE_READONLY);

bool DbException::IsDamage() const {
  const int primary = m_code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool DbException::IsBusy() const {
  const int primary = m_code & 0xFF;
  // Codes from 0x10000 up are this layer's own, so none counts as busy even if its low byte
  // matched.
  return m_code < 0x10000 &&
         (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL);
}

DbException DbException::EndingTransaction() const {
  DbException marked = *this;
  marked.m_endedTransaction = true;
  return marked;
}

DbException DbException::RecordDeleted() {
  return DbException(QStringLiteral("Record is deleted."), kRecordDeleted);
}

DbException DbException::DatabaseNotOpen() {
  return DbException(QStringLiteral("The database is not open."), kDatabaseNotOpen);
}

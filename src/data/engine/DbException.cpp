#include "data/engine/DbException.h"

#include <sqlite3.h>

DbException::DbException(const QString& description, int code)
    : m_description(description), m_utf8(description.toUtf8()), m_code(code) {}

bool DbException::IsDamage() const {
  const int primary = m_code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

#include "data/engine/StatementCache.h"

#include <sqlite3.h>

StatementCache::StatementCache(sqlite3* db) : m_db(db) {
  sqlite3_rollback_hook(m_db, &StatementCache::NoteRollback, this);
}

StatementCache::~StatementCache() {
  sqlite3_rollback_hook(m_db, nullptr, nullptr);
  Clear();
  sqlite3_finalize(m_cookieRead);
}

void StatementCache::NoteRollback(void* cache) {
  // The hook may not touch the connection: the next check drops what is kept.
  static_cast<StatementCache*>(cache)->m_rolledBack = true;
}

sqlite3_stmt* StatementCache::Take(const QString& key) {
  if (!m_byKey.contains(key)) return nullptr;
  CheckSchema();
  const auto found = m_byKey.find(key);
  if (found == m_byKey.end()) return nullptr;
  const Entries::iterator entry = found.value();
  sqlite3_stmt* const statement = entry->statement;
  m_byKey.erase(found);
  m_entries.erase(entry);
  // Expired by this connection (a change of the structure rolled back): prepared anew.
  if (sqlite3_expired(statement)) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return statement;
}

void StatementCache::Give(const QString& key, sqlite3_stmt* statement, uint64_t generation) {
  sqlite3_reset(statement);
  // One prepared before the last drop may be of an earlier structure. (One prepared since, of a
  // change that is then rolled back, is expired by SQLite itself: see Take.)
  if (generation != m_generation) {
    sqlite3_finalize(statement);
    return;
  }
  sqlite3_clear_bindings(statement);
  m_entries.push_front(Entry{key, statement});
  m_byKey.insert(key, m_entries.begin());
  if (m_entries.size() > static_cast<size_t>(kCapacity)) Remove(std::prev(m_entries.end()));
}

void StatementCache::Remove(Entries::iterator entry) {
  m_byKey.remove(entry->key, entry);
  sqlite3_finalize(entry->statement);
  m_entries.erase(entry);
}

const StatementCache::TableShape* StatementCache::FindShape(const QString& table) {
  if (m_shapes.isEmpty()) return nullptr;
  CheckSchema();
  const auto found = m_shapes.constFind(table.toLower());
  return found == m_shapes.constEnd() ? nullptr : &found.value();
}

void StatementCache::KeepShape(const QString& table, const TableShape& shape, uint64_t generation) {
  CheckSchema();
  if (generation == m_generation) m_shapes.insert(table.toLower(), shape);
}

void StatementCache::Clear() {
  for (const Entry& entry : m_entries)
    sqlite3_finalize(entry.statement);
  m_entries.clear();
  m_byKey.clear();
  m_shapes.clear();
  m_cookie = -1;
  ++m_generation;
}

unsigned int StatementCache::DataVersion() const {
  unsigned int version = 0;
  sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  return version;
}

// Everything kept was current at the schema cookie m_cookie: a cookie read now that differs
// means the structure changed in between. A rollback may bring an earlier cookie back, so it
// drops everything by itself.
void StatementCache::CheckSchema() {
  if (m_rolledBack) {
    m_rolledBack = false;
    Clear();
  }
  // Outside a transaction, the file's version changes with every commit of this connection and
  // with every commit of another one that this connection has noticed (as it notices a change of
  // the structure): while it stands, what is kept is as current as a statement prepared now.
  // Inside one, the cookie is read at no cost, and must be, for this connection's own changes.
  const bool outside = sqlite3_get_autocommit(m_db) != 0;
  if (outside && m_checkedOutside && m_cookie >= 0 && DataVersion() == m_dataVersion) return;
  if (!m_cookieRead &&
      sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &m_cookieRead, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_cookieRead);
    m_cookieRead = nullptr;
  }
  // A cookie that cannot be read (a lock held too long elsewhere) counts as changed.
  int64_t cookie = -1;
  if (m_cookieRead && sqlite3_step(m_cookieRead) == SQLITE_ROW)
    cookie = sqlite3_column_int64(m_cookieRead, 0);
  if (m_cookieRead) sqlite3_reset(m_cookieRead);
  m_checkedOutside = outside;
  m_dataVersion = DataVersion();
  if (cookie >= 0 && cookie == m_cookie) return;
  Clear();
  m_cookie = cookie;
}

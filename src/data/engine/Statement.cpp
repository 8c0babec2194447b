/*
 * Wraps one SQLite prepared statement for its lifetime. The constructor takes a prepared form from
 * the connection's StatementCache, or translates the text (Jet dialect) and prepares it, refusing
 * empty text and any second statement. The destructor gives the form back under the same key and
 * generation, or finalizes it when the cache is gone or the statement is an ATTACH or DETACH. Bind
 * and the column readers map DbValue types onto the engine's storage classes. Step checks the
 * busy-wait and lost-transaction states first and runs the connection's pending before-first-write
 * action once, before the first writing statement.
 */
#include "data/engine/Statement.h"

#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/JetSql.h"
#include "data/engine/StatementCache.h"

#include <QByteArray>

#include <sqlite3.h>

#include <optional>
#include <utility>

namespace {

QString ToQString(const unsigned char* text, int bytes) {
  if (!text) return QString();
  // A non-null pointer gives a non-null QString, also when empty: "" is a value, not NULL.
  return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

bool ChangesDatabases(const QByteArray& text) {
  // Leading blanks are trimmed before the first six characters are compared, so " attach 'f' AS x"
  // counts as well.
  const QByteArray start = text.trimmed().left(6).toUpper();
  return start == "ATTACH" || start == "DETACH";
}

} // namespace

Statement::Statement(Database& db, const QString& sql, Dialect dialect) : m_db(db) {
  if (!db.Handle()) throw DbException::DatabaseNotOpen();
  StatementCache& cache = *db.Cache();
  m_cache = db.Cache();
  // The dialect letter keeps the same text in the two dialects apart, since a Jet text is prepared
  // from its translation.
  m_key = (dialect == Dialect::Jet ? QStringLiteral("J") : QStringLiteral("N")) + sql;
  m_stmt = cache.Take(m_key);
  // Taken now so that Give finalizes this form, not keeps it, when the cache was cleared while the
  // statement was in use.
  m_generation = cache.Generation();
  if (m_stmt) return;
  // Preparing may read the schema under a lock: not while a wait lets the windows paint.
  BusyWait::ThrowIfPumping();
  const QByteArray text = (dialect == Dialect::Jet ? JetSql::Translate(sql) : sql).toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db.Handle(), text.constData(), static_cast<int>(text.size()),
                                    &m_stmt, &tail);
  if (rc != SQLITE_OK)
    throw DbException(QString::fromUtf8(sqlite3_errmsg(db.Handle())), rc, db.SystemError(rc));
  if (!m_stmt)
    throw DbException(QStringLiteral("Invalid SQL statement: the text is empty."),
                      DbException::kProgramFault);
  // The tail points past the first statement: "SELECT 1; " passes, but "SELECT 1; DELETE FROM T"
  // is refused.
  for (const char* p = tail; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
      throw DbException(QStringLiteral("Characters found after end of SQL statement."),
                        DbException::kProgramFault);
    }
  }
  // Such a statement is never given back to the cache, and each of its steps clears the cache.
  m_changesDatabases = ChangesDatabases(text);
}

Statement::~Statement() {
  const std::shared_ptr<StatementCache> cache = m_cache.lock();
  if (cache && !m_changesDatabases)
    cache->Give(m_key, m_stmt, m_generation);
  else
    sqlite3_finalize(m_stmt);
}

DbException Statement::Error(int rc) {
  const QString message = QString::fromUtf8(sqlite3_errmsg(m_db.Handle()));
  const int systemError = m_db.SystemError(rc);
  // The message and the system error are read before the reset; the reset leaves the statement
  // ready to run again.
  sqlite3_reset(m_stmt);
  return DbException(message, rc, systemError);
}

void Statement::Bind(int index, const DbValue& value) {
  int rc;
  switch (value.Type()) {
    case DbType::Empty:
    case DbType::Null:
      rc = sqlite3_bind_null(m_stmt, index);
      break;
    case DbType::Single:
    case DbType::Double:
    case DbType::Date:
      // A Date is bound as its double value.
      rc = sqlite3_bind_double(m_stmt, index, value.ToDouble());
      break;
    case DbType::Text: {
      const QByteArray utf8 = value.ToText().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 ends with this block.
      rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(),
                               static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
      break;
    }
    default:
      // Every other type, such as Long, is bound as a 64-bit integer.
      rc = sqlite3_bind_int64(m_stmt, index, value.ToInt64());
      break;
  }
  if (rc != SQLITE_OK) throw Error(rc);
}

void Statement::BindInt64(int index, int64_t value) {
  const int rc = sqlite3_bind_int64(m_stmt, index, value);
  if (rc != SQLITE_OK) throw Error(rc);
}

void Statement::BindAll(const std::vector<DbValue>& values) {
  for (size_t i = 0; i < values.size(); ++i)
    Bind(static_cast<int>(i) + 1, values[i]);
}

bool Statement::Step() {
  // The connection may be the one whose statement waits: the engine forbids using it then.
  BusyWait::ThrowIfPumping();
  // After the engine's own rollback this statement would run and commit on its own.
  if (m_db.TransactionLost()) throw m_db.LostTransactionError();
  if (m_db.m_beforeFirstWrite && !sqlite3_stmt_readonly(m_stmt)) {
    // The action is emptied before it is called, so it runs at most once even when it throws.
    std::exchange(m_db.m_beforeFirstWrite, {})();
    // Writes stopped while it waited: the write fails at once, as one begun after that does.
    if (const std::optional<QString> stopped = m_db.WritesStopped())
      throw DbException(*stopped, DbException::kWritesStopped);
  }
  const int rc = sqlite3_step(m_stmt);
  // The wait cursor is the program's thread's.
  if (!m_db.m_onThread) BusyWait::End();
  if (m_changesDatabases) {
    // After ATTACH or DETACH a kept statement's names may refer elsewhere, so everything kept is
    // dropped.
    if (const std::shared_ptr<StatementCache> cache = m_cache.lock()) cache->Clear();
  }
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Error resets the statement; the connection's StatementError then forms the exception that is
  // thrown.
  throw m_db.StatementError(Error(rc));
}

void Statement::Reset() { sqlite3_reset(m_stmt); }

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::ColumnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::ColumnTable(int column) const {
  return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

DbValue Statement::Column(int column) const {
  switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
      return DbValue();
    case SQLITE_INTEGER:
      return DbValue::FromInt64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
      return DbValue(sqlite3_column_double(m_stmt, column));
    default:
      // Text and blob values are both read as text.
      return DbValue(ColumnText(column));
  }
}

int64_t Statement::ColumnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
double Statement::ColumnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }

QString Statement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(m_stmt, column);
  // The byte count is read after sqlite3_column_text, so it is the length of the UTF-8 form that
  // call returned.
  return ToQString(text, sqlite3_column_bytes(m_stmt, column));
}

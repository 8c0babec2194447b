#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Database;
class DbException;
class StatementCache;
struct sqlite3_stmt;

// One prepared statement (RAII). Jet-dialect text is translated first (JetSql.h); Native skips
// that for SQL of this layer. Text after the first statement is refused, so one statement text
// never runs a second one. The prepared form of a text comes from the connection's cache when it
// holds one and goes back there at the end (StatementCache.h).
class Statement {
public:
  enum class Dialect { Jet, Native };

  Statement(Database& db, const QString& sql, Dialect dialect = Dialect::Jet);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are 1-based.
  void Bind(int index, const DbValue& value);
  void BindInt64(int index, int64_t value);
  void BindAll(const std::vector<DbValue>& values);
  // True while a row is available; throws DbException on an engine error.
  bool Step();
  // Ends the current run (releasing its read lock) so the statement can run again.
  void Reset();

  int ColumnCount() const;
  QString ColumnName(int column) const;
  // The table a result column is read from; "" for an expression.
  QString ColumnTable(int column) const;
  bool IsNull(int column) const;
  // The value with the engine's storage type: Null, Long (Double beyond 32 bits), Double or Text.
  DbValue Column(int column) const;
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  QString ColumnText(int column) const;

private:
  // The engine's error rc with its description; the statement is reset.
  DbException Error(int rc);

  Database& m_db;
  sqlite3_stmt* m_stmt = nullptr;
  // Where the prepared form goes back to; expired once the connection has closed.
  std::weak_ptr<StatementCache> m_cache;
  QString m_key;
  uint64_t m_generation = 0;
  // ATTACH or DETACH: what the connection's names refer to changes when it runs.
  bool m_changesDatabases = false;
};

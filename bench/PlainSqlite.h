#pragma once

#include "data/engine/JetText.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A plain SQLite connection for the twins of the program's work: SQLite's own statements on the
// same file, with what the file needs and the program's connection has (the program's collation,
// which the file's indexes and text columns are declared with; foreign keys; a page cache of
// 64 MB; DELETE journal mode with SQLite's full syncs, its default) and nothing of the program's
// engine layer. A statement that fails fails the twin (Failed()).
class PlainSqlite {
public:
  using Value = std::variant<std::monostate, int64_t, double, QString>;

  explicit PlainSqlite(const QString& path) {
    m_failed = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                               nullptr) != SQLITE_OK ||
               sqlite3_create_collation_v2(m_db, JetText::kCollationName, SQLITE_UTF8, nullptr,
                                           &PlainSqlite::Collate, nullptr) != SQLITE_OK;
    Execute("PRAGMA foreign_keys=ON");
    Execute("PRAGMA cache_size=-65536");
    Execute("PRAGMA journal_mode=DELETE");
  }
  ~PlainSqlite() {
    for (const auto& [sql, statement] : m_statements)
      sqlite3_finalize(statement);
    sqlite3_close(m_db);
  }
  PlainSqlite(const PlainSqlite&) = delete;
  PlainSqlite& operator=(const PlainSqlite&) = delete;

  sqlite3* Handle() const { return m_db; }
  // Whether a statement failed since the connection was opened, and the engine's first message.
  bool Failed() const { return m_failed; }
  // Why the twin failed, for the benchmark's report.
  std::string Failure() const { return "a statement of the twin failed: " + m_error.toStdString(); }

  // Runs sql (a text that lives as long as the connection, prepared once and kept, as the
  // program's statement cache keeps it) with values bound to its parameters and reads every row,
  // each column as the program's lists take it (a text, a number); the rows it gave. first gets
  // the first row's first column as a number.
  int Execute(const char* sql, std::initializer_list<Value> values = {}, int64_t* first = nullptr) {
    sqlite3_stmt* statement = Prepared(sql);
    if (statement == nullptr) return 0;
    int parameter = 0;
    for (const Value& value : values) {
      ++parameter;
      if (const auto* number = std::get_if<int64_t>(&value))
        sqlite3_bind_int64(statement, parameter, *number);
      else if (const auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(statement, parameter, *real);
      else if (const auto* text = std::get_if<QString>(&value))
        sqlite3_bind_text16(statement, parameter, text->utf16(), int(text->size() * 2),
                            SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(statement, parameter);
    }
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (rows++ == 0 && first != nullptr) *first = sqlite3_column_int64(statement, 0);
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
          benchmark::DoNotOptimize(
              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                sqlite3_column_bytes(statement, c)));
        else
          benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
      }
    }
    Check(rc == SQLITE_DONE);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rows;
  }
  // The first column of sql's first row as a text; "" when it gave none.
  QString Text(const char* sql) {
    sqlite3_stmt* statement = Prepared(sql);
    if (statement == nullptr) return {};
    QString text;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
      text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    while (rc == SQLITE_ROW)
      rc = sqlite3_step(statement);
    Check(rc == SQLITE_DONE);
    sqlite3_reset(statement);
    return text;
  }
  // The first column of sql's first row as a number; -1 when it gave none.
  int64_t Number(const char* sql, std::initializer_list<Value> values = {}) {
    int64_t number = -1;
    Execute(sql, values, &number);
    return number;
  }

private:
  static int Collate(void*, int na, const void* a, int nb, const void* b) {
    return JetText::Compare(static_cast<const char*>(a), static_cast<size_t>(na),
                            static_cast<const char*>(b), static_cast<size_t>(nb));
  }

  sqlite3_stmt* Prepared(const char* sql) {
    for (const auto& [kept, statement] : m_statements)
      if (kept == sql) return statement;
    sqlite3_stmt* statement = nullptr;
    if (m_failed || sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      Check(false);
      sqlite3_finalize(statement);
      return nullptr;
    }
    m_statements.emplace_back(sql, statement);
    return statement;
  }

  // Keeps the engine's message of the first failure.
  void Check(bool done) {
    if (done || m_failed) return;
    m_failed = true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
  }

  sqlite3* m_db = nullptr;
  bool m_failed = false;
  QString m_error;
  std::vector<std::pair<const char*, sqlite3_stmt*>> m_statements;
};

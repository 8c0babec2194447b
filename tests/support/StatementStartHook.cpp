/*
 * Installs an SQLite statement trace on a Database's connection and hands each top-level
 * statement's SQL to a stored function. The trace is removed on destruction if the connection is
 * still open. TransactionsBegun uses it to count BEGIN statements while an action runs.
 */
#include "support/StatementStartHook.h"

#include "data/engine/Database.h"

#include <QByteArray>

#include <sqlite3.h>

#include <utility>

namespace {

int StatementStarts(unsigned, void* context, void* statement, void* text) {
  // A trigger's start comes as a comment; the statement that fired it was announced already.
  if (QByteArray(static_cast<const char*>(text)).startsWith("--")) return 0;
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  (*static_cast<std::function<void(const QString&)>*>(context))(QString::fromUtf8(sql));
  return 0;
}

} // namespace

StatementStartHook::StatementStartHook(Database& db, std::function<void(const QString& sql)> step)
    : m_db(db), m_step(std::move(step)) {
  // The context is the address of the member m_step, so the hook must stay in place; copying is
  // deleted for that reason.
  sqlite3_trace_v2(m_db.Handle(), SQLITE_TRACE_STMT, StatementStarts, &m_step);
}

StatementStartHook::~StatementStartHook() {
  if (m_db.IsOpen()) sqlite3_trace_v2(m_db.Handle(), 0, nullptr, nullptr);
}

int TransactionsBegun(Database& db, const std::function<void()>& action) {
  int begun = 0;
  StatementStartHook count(db, [&begun](const QString& sql) {
    // The match is case-sensitive, so only an uppercase BEGIN at the very start of the text
    // counts.
    if (sql.startsWith(QStringLiteral("BEGIN"))) ++begun;
  });
  action();
  return begun;
}

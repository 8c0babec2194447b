/*
 * Runs a script file statement by statement. Its lines are gathered into a buffer until
 * sqlite3_complete reports a whole statement, which is then run and cleared. A failure or a
 * trailing unfinished statement is reported with the file and the statement's first line.
 */
#include "SqlScript.h"

#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Steps until the statement is done; any rows it returns are discarded.
void Run(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  while (statement.Step()) {
  }
}

} // namespace

bool RunSqlScript(Database& db, const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = path + u": "_s + file.errorString();
    return false;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  QString statement;
  int firstLine = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const QString trimmed = line.trimmed();
    // Blank and comment lines are skipped only between statements; inside a statement they are
    // kept.
    if (statement.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(u"--"_s))) continue;
    // Counts from 1. A statement starting on the third line is reported as "path:3: ...".
    if (statement.isEmpty()) firstLine = i + 1;
    statement += line + u'\n';
    // For example, "CREATE TABLE t(a" is incomplete; adding the next line "INTEGER);" completes
    // it, and it runs.
    if (!sqlite3_complete(statement.toUtf8().constData())) continue;
    try {
      Run(db, statement);
    } catch (const DbException& e) {
      *error = path + u':' + QString::number(firstLine) + u": "_s + e.Description();
      return false;
    }
    statement.clear();
  }
  // The text left over has no terminating semicolon.
  if (!statement.trimmed().isEmpty()) {
    *error = path + u':' + QString::number(firstLine) + u": the statement has no end"_s;
    return false;
  }
  return true;
}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a stored CREATE statement creates, read as the engine reads it: the engine names each
// object of the schema by its statement, not by its row in sqlite_master. The statement's words
// may be separated by comments, and names quoted in any of SQLite's styles ("x", [x], `x`, 'x')
// or qualified by their database ("main".x).
struct CreateStatement {
  // "table" (also a virtual table), "index", "trigger" or "view".
  QString kind;
  QString name;
  // The table an index or trigger belongs to as the statement names it; a table's or view's
  // own name.
  QString table;

  // Nothing when sql is no CREATE statement of a table, index, trigger or view.
  static std::optional<CreateStatement> Parse(const QString& sql);
};

// Whether two names of the schema name one object: the engine folds only the ASCII letters.
bool SameName(const QString& a, const QString& b);
// Whether names holds name, compared as SameName compares.
bool NamedAmong(const QStringList& names, const QString& name);
// The name folded as the engine folds it, for keys of names.
QString FoldedName(const QString& name);

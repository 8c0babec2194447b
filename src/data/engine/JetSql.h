#pragma once

#include <QString>

// The rewriting that lets SQL written in Jet's dialect run on SQLite. Applied to every statement
// the program prepares (data definition statements pass unchanged):
// - DISTINCTROW becomes DISTINCT;
// - bracketed names [x] become "x";
// - the column names Group, Order and From, which are SQL keywords, are quoted where they name
//   a column (Group/Order not followed by BY; From qualified, or not followed by a table);
// - "= Null" and "<> Null" become IS NULL and IS NOT NULL (assignments of UPDATE ... SET stay);
// - a text literal or parameter compared with anything is compared under the JET collation, so
//   that "Left(Name,3)='abc'" ignores case like a comparison of the column itself.
// String literals are never changed. True and False are SQLite's own constants (1 and 0).
namespace JetSql {

QString Translate(const QString& sql);

// The parts of a SELECT that a record set needs to run it as a keyset.
struct SelectShape {
  bool isSelect = false;
  // The one table whose rows the statement yields ("*" over one table, or "T.*"), empty otherwise.
  QString table;
  // The statement with its select list replaced by that table's rowid ("" when table is empty).
  QString keysetSql;
};

// sql must already be translated.
SelectShape AnalyzeSelect(const QString& sql);

} // namespace JetSql

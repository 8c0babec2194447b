/*
 * Builds the hand-over tables in a target database. Create writes one kColumnsTable row for each
 * source column and creates kRowsTable with a matching untyped column c0, c1 and so on for each;
 * RowInsertSql gives the insert for those rows.
 */
#include "data/jet/HandOverTables.h"

#include "data/engine/Database.h"

#include <QStringList>

using namespace Qt::StringLiterals;

const QString HandOverTables::kTablesTable = u"SourceTables"_s;
const QString HandOverTables::kColumnsTable = u"SourceColumns"_s;
const QString HandOverTables::kRowsTable = u"SourceRows"_s;

void HandOverTables::Create(Database& target, const std::vector<Column>& columns) {
  target.ExecuteNative(u"CREATE TABLE "_s + kColumnsTable +
                       u" (Name TEXT, DaoType INTEGER, Size INTEGER)"_s);
  QStringList rowColumns;
  for (const Column& column : columns) {
    target.ExecuteNative(
        u"INSERT INTO "_s + kColumnsTable + u" VALUES (?, ?, ?)"_s,
        {DbValue(column.name), DbValue(int32_t(column.daoType)), DbValue(column.size)});
    // Untyped: each value is kept as it is bound.
    rowColumns << u"c"_s + QString::number(rowColumns.size());
  }
  // With three columns this creates SourceRows (c0, c1, c2).
  target.ExecuteNative(u"CREATE TABLE "_s + kRowsTable + u" ("_s + rowColumns.join(u", "_s) + u')');
}

// For a columnCount of 2 this gives INSERT INTO SourceRows VALUES (?, ?). The count must equal the
// number of columns given to Create.
QString HandOverTables::RowInsertSql(size_t columnCount) {
  QStringList marks;
  for (size_t i = 0; i < columnCount; ++i)
    marks << u"?"_s;
  return u"INSERT INTO "_s + kRowsTable + u" VALUES ("_s + marks.join(u", "_s) + u')';
}

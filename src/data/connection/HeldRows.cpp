#include "data/connection/HeldRows.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// What every start writes by itself, which says nothing of the library's own changes.
bool WrittenByEveryStart(const QString& table, const QString& column) {
  return table == u"InfoTab"_s && column == u"Misc_StartsSinceCompacting"_s;
}

// The table's columns as the rows of both files are compared: texts by their bytes, not by the
// collation that ignores letter case.
QString ComparedColumns(const TableDef& table) {
  QStringList columns;
  for (const ColumnDef& column : table.columns)
    if (!WrittenByEveryStart(table.name, column.name))
      columns << QuoteIdentifier(column.name) + u" COLLATE BINARY"_s;
  return columns.join(u", "_s);
}

} // namespace

std::optional<bool> HeldRows::EveryRowOf(const QString& held, const QString& holder) {
  try {
    Database db;
    db.OpenReadOnly(held);
    db.ExecuteNative(u"ATTACH DATABASE ?1 AS holder"_s, {DbValue(holder)});
    for (const TableDef& table : SchemaTables()) {
      const QString columns = ComparedColumns(table);
      const QString name = QuoteIdentifier(table.name);
      Statement lacking(db,
                        u"SELECT EXISTS (SELECT "_s + columns + u" FROM main."_s + name +
                            u" EXCEPT SELECT "_s + columns + u" FROM holder."_s + name + u')',
                        Statement::Dialect::Native);
      if (lacking.Step() && lacking.ColumnInt64(0) != 0) return false;
    }
    return true;
  } catch (const DbException&) {
    return std::nullopt;
  }
}

/*
 * Shifts every non-null value in the schema's date columns by the days between the demo's fixed
 * day and today.
 */
#include "data/connection/DemoDates.h"

#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/InfoRecords.h"

using namespace Qt::StringLiterals;

OleDate DemoDates::DemoToday() { return OleDate(2026, 12, 14); }

void DemoDates::MoveToToday(Database& db) {
  // Whole days keep every time of day.
  const double days = GetToday(false).value() - DemoToday().value();
  // Installed two days after DemoToday(), days is 2.0, and a loan due on DemoToday() at 10:30
  // comes due two days later at 10:30.
  if (days == 0.0) return;
  const DbValue neverUsed(InfoRecords::NeverUsedDate());
  for (const TableDef& table : SchemaTables()) {
    for (const ColumnDef& column : table.columns) {
      if (column.type != ColumnType::DateTime) continue;
      const QString name = QuoteIdentifier(column.name);
      const QString sql = u"UPDATE "_s + QuoteIdentifier(table.name) + u" SET "_s + name +
                          u" = "_s + name + u" + ? WHERE "_s + name + u" IS NOT NULL AND "_s +
                          name + u" <> ?"_s;
      // The never-used mark is bound as the excluded value, so it keeps its value.
      db.ExecuteNative(sql, {DbValue(days), neverUsed});
    }
  }
}

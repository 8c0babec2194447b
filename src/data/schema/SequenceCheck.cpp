#include "data/schema/SequenceCheck.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaTransaction.h"
#include "data/schema/WorkingName.h"

#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The next key must fit the program's 32-bit keys. A table whose largest key is the last of
// them keeps that as its number: its new rows are refused (TableRowWriter::ReserveAutoNumber).
constexpr int64_t kLastSequence = 2147483646;

bool HasAutoNumber(const TableDef& table) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [](const ColumnDef& c) { return c.type == ColumnType::AutoNumber; });
}

bool SequenceTableExists(Database& db) {
  Statement table(db,
                  u"SELECT 1 FROM sqlite_master WHERE type='table' AND name='sqlite_sequence'"_s,
                  Statement::Dialect::Native);
  return table.Step();
}

// The engine makes its sequence table itself with the first table that has an auto-number key
// (a statement may not create it); the table made for that goes again at once.
void MakeSequenceTable(Database& db) {
  const QString probe = QuoteIdentifier(WorkingName::Free(db, u"TavikSequenceProbe"_s));
  db.ExecuteNative(u"CREATE TABLE "_s + probe + u" (ID INTEGER PRIMARY KEY AUTOINCREMENT)"_s);
  db.ExecuteNative(u"DROP TABLE "_s + probe);
}

// Puts table's row right; true when it had to.
bool MendRow(Database& db, const QString& table) {
  Statement state(db,
                  u"SELECT (SELECT count(*) FROM sqlite_sequence WHERE name=?1), "
                  u"(SELECT max(seq) FROM sqlite_sequence WHERE name=?1 AND typeof(seq)='integer' "
                  u"AND seq >= k.largest AND seq <= max(?2, k.largest)), k.largest "
                  u"FROM (SELECT coalesce(max(rowid), 0) AS largest FROM "_s +
                      QuoteIdentifier(table) + u") AS k"_s,
                  Statement::Dialect::Native);
  state.Bind(1, DbValue(table));
  state.BindInt64(2, kLastSequence);
  state.Step();
  const int64_t rows = state.ColumnInt64(0);
  const bool rightOne = !state.IsNull(1);
  const int64_t largest = state.ColumnInt64(2);
  // A table that never had a row has no row here either.
  if ((rows == 1 && rightOne) || (rows == 0 && largest == 0)) return false;
  const int64_t next = rightOne ? state.ColumnInt64(1) : largest;
  state.Reset();
  db.ExecuteNative(u"DELETE FROM sqlite_sequence WHERE name=?1"_s, {DbValue(table)});
  Statement insert(db, u"INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"_s,
                   Statement::Dialect::Native);
  insert.Bind(1, DbValue(table));
  insert.BindInt64(2, next);
  insert.Step();
  return true;
}

} // namespace

bool SequenceCheck::Mend(Database& db) {
  SchemaTransaction transaction(db);
  bool changed = false;
  if (!SequenceTableExists(db)) {
    MakeSequenceTable(db);
    changed = true;
  }
  const SchemaConformer stored(db);
  for (const TableDef& table : SchemaTables())
    if (HasAutoNumber(table) && !stored.Columns(table.name).isEmpty() && MendRow(db, table.name))
      changed = true;
  transaction.Commit();
  return changed;
}

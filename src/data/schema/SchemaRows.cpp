/*
 * Reads the sqlite_master rows that hold a statement and parses each of them. Of sorts every row
 * into one of three kinds: it names kind, object and table exactly as its statement does, only in
 * other letter case, or otherwise. Align rewrites the rows of the second kind inside an Edit,
 * which lifts the schema guard only while it runs. It also moves schema_version up by one.
 */
#include "data/schema/SchemaRows.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/SchemaTransaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

SchemaRows::SchemaRows(Database& db) {
  // The last column is worked out in SQL because ColumnText would turn a BLOB into text and hide
  // it.
  Statement rows(db,
                 u"SELECT rowid, type, name, tbl_name, sql, typeof(type) = 'text' AND "
                 u"typeof(name) = 'text' AND typeof(tbl_name) = 'text' FROM sqlite_master "
                 u"WHERE sql IS NOT NULL"_s,
                 Statement::Dialect::Native);
  while (rows.Step()) {
    Row row;
    row.rowid = rows.ColumnInt64(0);
    row.type = rows.ColumnText(1);
    row.name = rows.ColumnText(2);
    row.table = rows.ColumnText(3);
    row.sql = rows.ColumnText(4);
    row.statement = CreateStatement::Parse(row.sql);
    row.texts = rows.ColumnInt64(5) != 0;
    m_rows.push_back(std::move(row));
  }
}

bool SchemaRows::AllTexts(Database& db) {
  Statement rows(db,
                 u"SELECT count(*) FROM sqlite_master WHERE typeof(type) <> 'text' OR "
                 u"typeof(name) <> 'text' OR typeof(tbl_name) <> 'text' OR "
                 u"(sql IS NOT NULL AND typeof(sql) <> 'text')"_s,
                 Statement::Dialect::Native);
  return rows.Step() && rows.ColumnInt64(0) == 0;
}

QString SchemaRows::TableOf(const CreateStatement& statement) const {
  // The engine records a trigger's table as its statement writes it, an index's as the table's
  // own statement names it.
  if (statement.kind == u"trigger"_s) return statement.table;
  // A table or view records its own name as its table.
  if (statement.kind != u"index"_s) return statement.name;
  // An index takes the table's spelling from that table's own statement, matched with SameName;
  // without such a row the index statement's spelling stays.
  for (const Row& row : m_rows)
    if (row.statement && row.statement->kind == u"table"_s &&
        SameName(row.statement->name, statement.table))
      return row.statement->name;
  return statement.table;
}

SchemaRows::Agreement SchemaRows::Of(const Row& row) const {
  if (!row.statement || !row.texts) return Agreement::Other;
  const CreateStatement& statement = *row.statement;
  const QString table = TableOf(statement);
  // All three fields must equal the statement's exactly.
  if (row.type == statement.kind && row.name == statement.name && row.table == table)
    return Agreement::Same;
  if (SameName(row.type, statement.kind) && SameName(row.name, statement.name) &&
      SameName(row.table, table))
    return Agreement::OtherCase;
  return Agreement::Other;
}

bool SchemaRows::AllAgree() const {
  return std::all_of(m_rows.begin(), m_rows.end(),
                     [this](const Row& row) { return Of(row) == Agreement::Same; });
}

void SchemaRows::Align(Database& db) {
  const SchemaRows rows(db);
  std::vector<const Row*> differing;
  for (const Row& row : rows.m_rows)
    if (rows.Of(row) == Agreement::OtherCase) differing.push_back(&row);
  if (differing.empty()) return;
  // Read before the edit, so the new value is exactly one above the old one.
  const int64_t version = SchemaTransaction::SchemaVersion(db);
  Edit(db, [&] {
    for (const Row* row : differing) {
      const CreateStatement& statement = *row->statement;
      // The row is found by rowid; kind, name and table are taken from the parsed statement, and
      // the table through TableOf over the same snapshot.
      db.ExecuteNative(u"UPDATE sqlite_master SET type=?, name=?, tbl_name=? WHERE rowid=?"_s,
                       {DbValue(statement.kind), DbValue(statement.name),
                        DbValue(rows.TableOf(statement)), DbValue::FromInt64(row->rowid)});
    }
    // Other connections read their schema again once its version moves.
    db.ExecuteNative(u"PRAGMA schema_version="_s + QString::number(version + 1));
  });
}

void SchemaRows::Edit(Database& db, const std::function<void()>& edit) {
  // The guard is set back with RESET after edit, whether edit returns or throws a DbException.
  db.ExecuteNative(u"PRAGMA writable_schema=ON"_s);
  try {
    edit();
  } catch (const DbException&) {
    db.ExecuteNative(u"PRAGMA writable_schema=RESET"_s);
    throw;
  }
  db.ExecuteNative(u"PRAGMA writable_schema=RESET"_s);
}

#include "data/schema/SchemaConformer.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QStringList ReadColumn(Database& db, const QString& sql, const QString& parameter, int column) {
  Statement statement(db, sql, Statement::Dialect::Native);
  statement.Bind(1, parameter);
  QStringList values;
  while (statement.Step())
    values << statement.ColumnText(column);
  return values;
}

} // namespace

QStringList SchemaConformer::Columns(const QString& table) const {
  return ReadColumn(m_db, u"SELECT name FROM pragma_table_info(?)"_s, table, 0);
}

bool SchemaConformer::HasColumn(const QString& table, const QString& column) const {
  return Columns(table).contains(column);
}

QStringList SchemaConformer::IndexNames(const QString& table) const {
  return ReadColumn(
      m_db,
      u"SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL"_s,
      table, 0);
}

bool SchemaConformer::IsDataCheckIndex(const QString& indexName) {
  return indexName == u"InvsTab_InvNumber"_s || indexName == u"InvsTab_MCode"_s ||
         indexName == u"UsersTab_UserCode"_s;
}

QString SchemaConformer::StoredSql(const QString& type, const QString& name) const {
  Statement statement(m_db, u"SELECT sql FROM sqlite_master WHERE type=? AND name=?"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, type);
  statement.Bind(2, name);
  return statement.Step() ? statement.ColumnText(0) : QString();
}

bool SchemaConformer::IsConformed(const TableDef& table) const {
  return StoredSql(u"table"_s, table.name) == CreateTableSql(table);
}

QStringList SchemaConformer::ConformAll(const QSet<QString>& skipColumns) {
  QStringList dropped;
  for (const TableDef& table : SchemaTables()) {
    if (!IsConformed(table)) Rebuild(table.name, skipColumns, dropped);
    ConformIndexes(table.name);
  }
  return dropped;
}

void SchemaConformer::Rebuild(const QString& name, const QSet<QString>& skipColumns,
                              QStringList& dropped) {
  const TableDef& table = *FindSchemaTable(name);
  const QStringList oldColumns = Columns(name);
  for (const QString& column : oldColumns)
    if (!table.FindColumn(column)) dropped << name + u'.' + column;
  if (oldColumns.isEmpty()) {
    m_db.ExecuteNative(CreateTableSql(table));
    return;
  }
  TableDef fresh = table;
  fresh.name = name + u"_conformed"_s;
  m_db.ExecuteNative(CreateTableSql(fresh));
  QStringList targets;
  QStringList sources;
  for (const ColumnDef& column : table.columns) {
    if (!oldColumns.contains(column.name) || skipColumns.contains(name + u'.' + column.name))
      continue;
    const QString quoted = QuoteIdentifier(column.name);
    targets << quoted;
    const bool text = column.type == ColumnType::Text || column.type == ColumnType::Memo;
    sources << (text && !column.allowZeroLength ? u"NULLIF("_s + quoted + u", '')"_s : quoted);
  }
  if (!targets.isEmpty())
    m_db.ExecuteNative(u"INSERT INTO "_s + QuoteIdentifier(fresh.name) + u" ("_s +
                       targets.join(u", "_s) + u") SELECT "_s + sources.join(u", "_s) +
                       u" FROM "_s + QuoteIdentifier(name));
  m_db.ExecuteNative(u"DROP TABLE "_s + QuoteIdentifier(name));
  m_db.ExecuteNative(u"ALTER TABLE "_s + QuoteIdentifier(fresh.name) + u" RENAME TO "_s +
                     QuoteIdentifier(name));
}

void SchemaConformer::ConformIndexes(const QString& name) {
  const TableDef& table = *FindSchemaTable(name);
  const QStringList existing = IndexNames(name);
  for (const QString& index : existing) {
    const bool known = std::any_of(table.indexes.begin(), table.indexes.end(),
                                   [&index](const IndexDef& def) { return def.name == index; });
    if (!known) m_db.ExecuteNative(u"DROP INDEX "_s + QuoteIdentifier(index));
  }
  for (const IndexDef& index : table.indexes) {
    if (existing.contains(index.name) || IsDataCheckIndex(index.name)) continue;
    for (const QString& sql : CreateIndexSql(table, index))
      m_db.ExecuteNative(sql);
  }
}

#include "data/schema/SchemaConformer.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/TitleIndex.h"

#include <QHash>

#include <utility>
#include <vector>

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

bool SchemaConformer::Holds(const SchemaObject& object) const {
  Statement statement(m_db, u"SELECT 1 FROM sqlite_master WHERE type=? AND name=?"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, object.type);
  statement.Bind(2, object.name);
  return statement.Step();
}

QStringList SchemaConformer::ConformAll(const QSet<QString>& skipColumns) {
  QStringList dropped;
  for (const TableDef& table : SchemaTables())
    if (!IsConformed(table)) Rebuild(table.name, skipColumns, dropped);
  ConformIndexesAndTriggers();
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

void SchemaConformer::ConformIndexesAndTriggers() {
  // The schema's own statements by kind and name; the engine's names ignore case.
  QHash<QString, QString> own;
  const auto key = [](const QString& type, const QString& name) -> QString {
    return type + u' ' + name.toLower();
  };
  for (const TableDef& table : SchemaTables())
    for (const IndexDef& index : table.indexes)
      for (const SchemaObject& object : IndexObjects(table, index))
        own.insert(key(object.type, object.name), object.sql);
  std::vector<std::pair<QString, QString>> foreign;
  {
    // The engine's own indexes (of keys and unique columns) have no statement.
    Statement stored(m_db,
                     u"SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', "
                     u"'trigger') AND sql IS NOT NULL"_s,
                     Statement::Dialect::Native);
    while (stored.Step()) {
      const QString type = stored.ColumnText(0);
      const QString name = stored.ColumnText(1);
      if (type == u"trigger"_s && TitleIndex::OwnsTrigger(name)) continue;
      if (own.value(key(type, name)) != stored.ColumnText(2)) foreign.emplace_back(type, name);
    }
  }
  for (const auto& [type, name] : foreign)
    m_db.ExecuteNative(u"DROP "_s + type.toUpper() + u' ' + QuoteIdentifier(name));
  for (const TableDef& table : SchemaTables()) {
    const QStringList columns = Columns(table.name);
    for (const IndexDef& index : table.indexes) {
      if (IsDataCheckIndex(index.name) || !columns.contains(index.column)) continue;
      for (const SchemaObject& object : IndexObjects(table, index))
        if (!Holds(object)) m_db.ExecuteNative(object.sql);
    }
  }
}

/*
 * Brings a file's tables, indexes and triggers to the schema by comparing the statements stored in
 * sqlite_master with the statements the schema builds. A table whose stored statement differs is
 * rebuilt through a working copy that is filled, then renamed over the old table. ConformTables
 * first checks every table and refuses, before anything changes, a table whose values would be
 * lost or misplaced. Index and trigger conformance drops each stored object whose statement is not
 * the schema's own, creates the missing ones, then checks again. SchemaRows::Align runs before
 * drops so that rows naming objects in other letter case are found.
 */
#include "data/schema/SchemaConformer.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/CreateStatement.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaRows.h"
#include "data/schema/TitleIndex.h"
#include "data/schema/WorkingName.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Binds the one parameter and collects the text of the given result column from every row; the
// list is empty when no row matches.
QStringList ReadColumn(Database& db, const QString& sql, const QString& parameter, int column) {
  Statement statement(db, sql, Statement::Dialect::Native);
  statement.Bind(1, parameter);
  QStringList values;
  while (statement.Step())
    values << statement.ColumnText(column);
  return values;
}

// The key joins kind and FoldedName(name), so two names that FoldedName maps alike give one key.
QString ObjectKey(const QString& type, const QString& name) {
  return type + u' ' + FoldedName(name);
}

// The statements of the indexes and triggers the file may hold, by kind and name.
QHash<QString, QString> OwnIndexesAndTriggers() {
  // Maps each key to its expected statement text; ForeignIndexesAndTriggers compares that text
  // exactly with the stored sql.
  QHash<QString, QString> own;
  for (const TableDef& table : SchemaTables())
    for (const IndexDef& index : table.indexes)
      for (const SchemaObject& object : IndexObjects(table, index))
        own.insert(ObjectKey(object.type, object.name), object.sql);
  // Of the title index's statements only those that parse as a trigger are listed here; a
  // statement that does not parse is skipped.
  for (const QString& sql : TitleIndex::CreateSql())
    if (const std::optional<CreateStatement> statement = CreateStatement::Parse(sql);
        statement && statement->kind == u"trigger"_s)
      own.insert(ObjectKey(statement->kind, statement->name), sql);
  return own;
}

// Values the table's own rules refuse were let in under a statement that lost a rule: they are
// no values of this library, and no rebuild may cut or drop them.
DbException RefusedValues(const QString& table, const DbException& refusal) {
  // The message carries the engine's own description and the code kRefusedValues, which keeps it
  // apart from kSchemaNotMendable.
  return DbException(u"Die Datenbank ist beschädigt: Die Tabelle '"_s + table +
                         u"' enthält Werte, die die Regeln ihrer Felder verletzen (zum Beispiel "
                         u"einen zu langen Text). Die Tabelle wird deshalb nicht verändert.\n\n"
                         u"(Meldung der Datenbank: "_s +
                         refusal.Description() + u')',
                     DbException::kRefusedValues);
}

DbException NotConformed(const QString& what) {
  return DbException(what + u" could not be conformed to the schema."_s,
                     DbException::kSchemaNotMendable);
}

} // namespace

QStringList SchemaConformer::Columns(const QString& table) const {
  return ReadColumn(m_db, u"SELECT name FROM pragma_table_info(?)"_s, table, 0);
}

bool SchemaConformer::HasColumn(const QString& table, const QString& column) const {
  return NamedAmong(Columns(table), column);
}

// The names are the stored index names (table, "_", index); MissingIndexesAndTriggers skips these.
bool SchemaConformer::IsDataCheckIndex(const QString& indexName) {
  return indexName == u"InvsTab_InvNumber"_s || indexName == u"InvsTab_MCode"_s ||
         indexName == u"UsersTab_UserCode"_s;
}

// The name matches in any letter case, the kind only exactly; a null QString is returned when no
// row matches.
QString SchemaConformer::StoredSql(const QString& type, const QString& name) const {
  Statement statement(m_db,
                      u"SELECT sql FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, type);
  statement.Bind(2, name);
  return statement.Step() ? statement.ColumnText(0) : QString();
}

// Plain text equality: any difference in spacing, letter case or column order counts as not
// conformed, and a missing table yields an empty string that never equals a CREATE statement.
bool SchemaConformer::IsConformed(const TableDef& table) const {
  return StoredSql(u"table"_s, table.name) == CreateTableSql(table);
}

// Only presence is checked; a stored object under this name with another statement still counts as
// held.
bool SchemaConformer::Holds(const SchemaObject& object) const {
  Statement statement(m_db, u"SELECT 1 FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, object.type);
  statement.Bind(2, object.name);
  return statement.Step();
}

QStringList SchemaConformer::ConformAll(const QSet<QString>& skipColumns) {
  QStringList dropped;
  // Tables come first: dropping an old table also drops its indexes and triggers, which the
  // following step then creates again.
  RebuildDiffering(skipColumns, dropped);
  ConformIndexesAndTriggers();
  return dropped;
}

void SchemaConformer::ConformTables() {
  // Every table is checked before any rebuild, so a refusal leaves the file unchanged.
  for (const TableDef& table : SchemaTables()) {
    if (IsConformed(table)) continue;
    if (const QStringList lost = ColumnsWithoutPlace(table); !lost.isEmpty())
      throw DbException(u"The columns "_s + lost.join(u", "_s) + u" of "_s + table.name +
                            u" are not in the schema; their values would be lost."_s,
                        DbException::kSchemaNotMendable);
    // The engine reads a record's values by their places in the stored statement: one that
    // lacks a column has given the values behind it to other columns.
    const QStringList stored = Columns(table.name);
    // An empty list means the table is absent, and Rebuild creates it. Example: the schema lists
    // 10 columns and the stored table has 9, all of whose names the schema knows; this throws.
    if (!stored.isEmpty() && size_t(stored.size()) < table.columns.size())
      throw DbException(
          u"The table "_s + table.name +
              u" lacks columns of the schema; its values may stand in other columns."_s,
          DbException::kSchemaNotMendable);
  }
  QStringList dropped;
  // The checks above leave no column without a place, so dropped stays empty and is discarded.
  RebuildDiffering({}, dropped);
}

void SchemaConformer::RebuildDiffering(const QSet<QString>& skipColumns, QStringList& dropped) {
  const std::vector<TableDef>& tables = SchemaTables();
  // When everything already conforms, Align and the rebuilds are skipped entirely.
  if (std::all_of(tables.begin(), tables.end(),
                  [this](const TableDef& table) { return IsConformed(table); }))
    return;
  // A row of a table or of its indexes in other letter case is what a DROP TABLE would miss.
  SchemaRows::Align(m_db);
  for (const TableDef& table : tables) {
    if (IsConformed(table)) continue;
    Rebuild(table, skipColumns, dropped);
    // Each rebuilt table is compared again; a stored statement that still differs throws instead
    // of passing silently.
    if (!IsConformed(table)) throw NotConformed(table.name);
  }
}

QStringList SchemaConformer::ColumnsWithoutPlace(const TableDef& table) const {
  QStringList without;
  // Each stored column is looked up among the schema's column names through NamedAmong.
  for (const QString& column : Columns(table.name))
    if (!NamedAmong(table.ColumnNames(), column)) without << column;
  return without;
}

void SchemaConformer::Rebuild(const TableDef& table, const QSet<QString>& skipColumns,
                              QStringList& dropped) {
  const QString& name = table.name;
  // Read before the drop, while the old table still exists.
  const QStringList oldColumns = Columns(name);
  // Recorded before the copy; these columns are not copied, so their values go with the old table.
  for (const QString& column : ColumnsWithoutPlace(table))
    dropped << name + u'.' + column;
  // No stored columns means no such table, so it is simply created.
  if (oldColumns.isEmpty()) {
    m_db.ExecuteNative(CreateTableSql(table));
    return;
  }
  TableDef fresh = table;
  // The copy is created under the name WorkingName::Free gives for name + "_conformed", and takes
  // the table's name at the end.
  fresh.name = WorkingName::Free(m_db, name + u"_conformed"_s);
  m_db.ExecuteNative(CreateTableSql(fresh));
  QStringList targets;
  QStringList sources;
  for (const ColumnDef& column : table.columns) {
    // Left out of the INSERT are schema columns the old table lacks and those listed in
    // skipColumns.
    if (!NamedAmong(oldColumns, column.name) || skipColumns.contains(name + u'.' + column.name))
      continue;
    const QString quoted = QuoteIdentifier(column.name);
    targets << quoted;
    const bool text = column.type == ColumnType::Text || column.type == ColumnType::Memo;
    // Example: a Text column with allowZeroLength false is copied as NULLIF("Col", ''), so a
    // stored "" arrives as NULL instead of being refused.
    sources << (text && !column.allowZeroLength ? u"NULLIF("_s + quoted + u", '')"_s : quoted);
  }
  // With no shared column the new table stays empty.
  if (!targets.isEmpty()) {
    try {
      m_db.ExecuteNative(u"INSERT INTO "_s + QuoteIdentifier(fresh.name) + u" ("_s +
                         targets.join(u", "_s) + u") SELECT "_s + sources.join(u", "_s) +
                         u" FROM "_s + QuoteIdentifier(name));
    } catch (const DbException& error) {
      // The low byte of the extended result code is the primary code; only a constraint failure is
      // reported as refused values, and every other error is rethrown unchanged.
      if ((error.Code() & 0xFF) != SQLITE_CONSTRAINT) throw;
      throw RefusedValues(name, error);
    }
  }
  m_db.ExecuteNative(u"DROP TABLE "_s + QuoteIdentifier(name));
  m_db.ExecuteNative(u"ALTER TABLE "_s + QuoteIdentifier(fresh.name) + u" RENAME TO "_s +
                     QuoteIdentifier(name));
}

std::vector<std::pair<QString, QString>> SchemaConformer::ForeignIndexesAndTriggers() const {
  // The schema's own statements are built once per call.
  const QHash<QString, QString> own = OwnIndexesAndTriggers();
  std::vector<std::pair<QString, QString>> foreign;
  // The engine's own indexes (of keys and unique columns) have no statement.
  const SchemaRows rows(m_db);
  for (const SchemaRows::Row& row : rows.Rows()) {
    // Rows whose sql does not parse are skipped; automatic indexes have no sql and never appear in
    // SchemaRows.
    if (!row.statement) continue;
    const CreateStatement& statement = *row.statement;
    if (statement.kind != u"index"_s && statement.kind != u"trigger"_s) continue;
    // value() returns an empty string for an unknown key, so an object the schema lacks is
    // foreign, as is one whose stored text differs by one character.
    if (own.value(ObjectKey(statement.kind, statement.name)) != row.sql)
      foreign.emplace_back(statement.kind, statement.name);
  }
  return foreign;
}

std::vector<SchemaObject> SchemaConformer::MissingIndexesAndTriggers() const {
  std::vector<SchemaObject> missing;
  for (const TableDef& table : SchemaTables()) {
    const QStringList columns = Columns(table.name);
    for (const IndexDef& index : table.indexes) {
      // An index is skipped when the table lacks its column, which includes a table that does not
      // exist, since its column list is empty then.
      if (IsDataCheckIndex(index.name) || !NamedAmong(columns, index.column)) continue;
      for (const SchemaObject& object : IndexObjects(table, index))
        if (!Holds(object)) missing.push_back(object);
    }
  }
  return missing;
}

void SchemaConformer::ConformIndexesAndTriggers() {
  // A DROP finds the rows of what it removes by their names as texts.
  SchemaRows::Align(m_db);
  // Computed after Align, so each name is written as the statement names it and the DROP finds its
  // row.
  const std::vector<std::pair<QString, QString>> foreign = ForeignIndexesAndTriggers();
  for (const auto& [type, name] : foreign)
    m_db.ExecuteNative(u"DROP "_s + type.toUpper() + u' ' + QuoteIdentifier(name));
  // Computed after the drops, so an object dropped for a differing statement is listed as missing
  // and made again from the schema.
  const std::vector<SchemaObject> missing = MissingIndexesAndTriggers();
  for (const SchemaObject& object : missing)
    m_db.ExecuteNative(object.sql);
  // Each object dropped must be gone and each one made be there.
  if ((!foreign.empty() || !missing.empty()) &&
      (!ForeignIndexesAndTriggers().empty() || !MissingIndexesAndTriggers().empty()))
    throw NotConformed(u"The indexes and triggers"_s);
}

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Database;
struct SchemaObject;
struct TableDef;

// Brings the tables of a file to the structure of Schema.h. SQLite can neither reorder nor
// retype columns in place, so a table whose definition differs is rebuilt: the new table is
// created from the schema, the columns both have are copied by name, the old one is dropped and
// the new one takes its name. An upgraded file then has exactly the tables, columns and indexes
// of a new one. The caller runs it inside a transaction with foreign keys switched off, so that
// dropping a table does not cascade into the rows that refer to it. Names are compared as the
// engine compares them: the object a schema row holds is the one its statement creates, and
// letter case does not matter (SchemaRows); before anything is dropped, every row names its
// object as its statement does.
class SchemaConformer {
public:
  explicit SchemaConformer(Database& db) : m_db(db) {}

  // The columns of the table in stored order; empty when there is no such table.
  QStringList Columns(const QString& table) const;
  bool HasColumn(const QString& table, const QString& column) const;
  // Whether the table is stored as the schema creates it: its columns in order with their types
  // and rules, and its relations.
  bool IsConformed(const TableDef& table) const;
  // Whether the file holds an object of that kind under that name.
  bool Holds(const SchemaObject& object) const;

  // Conforms every table of the schema. skipColumns ("Table.Column") are not copied and start
  // NULL. A text that a column refuses when empty is copied as NULL. The indexes and triggers are
  // then conformed (ConformIndexesAndTriggers). Returns the columns ("Table.Column") that the
  // schema does not list and that were dropped with their values.
  QStringList ConformAll(const QSet<QString>& skipColumns);
  // The tables of a file of the current structure version, compared at every open by their
  // stored statements: a table stored otherwise (a rule or relation lost or changed, a column in
  // other letter case) is rebuilt when every value it holds has its column in the schema's table.
  // A column the schema lacks (one renamed by a changed letter, whose values no name leads to),
  // or a stored statement that lacks a column (the engine has read the values behind it in other
  // columns), throws DbException (kSchemaNotMendable) before anything changes. Here and in
  // ConformAll, values that the rebuilt table's rules refuse (a text longer than a length rule
  // the stored statement lost) are damage: DbException (kRefusedValues), the caller's
  // transaction undoes the rebuild.
  void ConformTables();

  // Leaves the file only the schema's own indexes and triggers: drops every one the schema does
  // not have or whose stored statement differs from the schema's (a column renamed inside it, a
  // unique index made plain, another column under the schema's name, a trigger of the file's
  // own), and creates the missing indexes of the tables that have their column. The indexes the
  // data checks own, with their triggers, are created by the data checks under their own rules;
  // the title index's triggers are kept when they are the title index's own statements, and
  // made again by the title index (TitleIndex::Ensure). A drop or creation that did not take
  // effect throws DbException (kSchemaNotMendable).
  void ConformIndexesAndTriggers();

  // The indexes that the data checks own.
  static bool IsDataCheckIndex(const QString& indexName);

private:
  // Rebuilds every table not stored as the schema creates it.
  void RebuildDiffering(const QSet<QString>& skipColumns, QStringList& dropped);
  void Rebuild(const TableDef& table, const QSet<QString>& skipColumns, QStringList& dropped);
  // The stored columns of table that the schema's table does not have.
  QStringList ColumnsWithoutPlace(const TableDef& table) const;
  // Indexes and triggers (kind and name) the schema does not have as they are stored.
  std::vector<std::pair<QString, QString>> ForeignIndexesAndTriggers() const;
  // The schema's indexes and triggers the file lacks, as the conformer makes them.
  std::vector<SchemaObject> MissingIndexesAndTriggers() const;
  QString StoredSql(const QString& type, const QString& name) const;

  Database& m_db;
};

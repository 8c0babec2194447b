#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class Database;
struct TableDef;

// Brings the tables of an older file to the structure of Schema.h. SQLite can neither reorder nor
// retype columns in place, so a table whose definition differs is rebuilt: the new table is
// created from the schema, the columns both have are copied by name, the old one is dropped and
// the new one takes its name. An upgraded file then has exactly the tables, columns and indexes
// of a new one. The caller runs it inside a transaction with foreign keys switched off, so that
// dropping a table does not cascade into the rows that refer to it.
class SchemaConformer {
public:
  explicit SchemaConformer(Database& db) : m_db(db) {}

  // The columns of the table in stored order; empty when there is no such table.
  QStringList Columns(const QString& table) const;
  bool HasColumn(const QString& table, const QString& column) const;
  // Indexes of the table created by statements (not the engine's own).
  QStringList IndexNames(const QString& table) const;
  // Whether the table is stored as the schema creates it: its columns in order with their types
  // and rules, and its relations.
  bool IsConformed(const TableDef& table) const;

  // Conforms every table of the schema. skipColumns ("Table.Column") are not copied and start
  // NULL. A text that a column refuses when empty is copied as NULL. Indexes the schema does not
  // list are dropped, missing ones created, except those the data checks keep (they create them
  // at every open, under their own rules). Returns the columns ("Table.Column") that the
  // schema does not list and that were dropped with their values.
  QStringList ConformAll(const QSet<QString>& skipColumns);

  // The indexes that the data checks own.
  static bool IsDataCheckIndex(const QString& indexName);

private:
  void Rebuild(const QString& table, const QSet<QString>& skipColumns, QStringList& dropped);
  void ConformIndexes(const QString& table);
  QString StoredSql(const QString& type, const QString& name) const;

  Database& m_db;
};

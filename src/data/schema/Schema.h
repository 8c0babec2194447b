#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Database;

// The structure of the database at structure version 15: 27 tables with their columns in binding
// order, the indexes the program relies on and the relations with their delete rules. One listing
// serves the creation of a new database and every comparison with an existing one.

inline constexpr int32_t kStructureVersion = 15;

// The column kinds of the file format and their SQLite form: Text(n) and Memo are TEXT in the
// database's collation (Text with a length check), the integer kinds INTEGER, Date/Time REAL
// (days since 30.12.1899), Currency INTEGER (ten-thousandths), Yes/No INTEGER 0/1.
enum class ColumnType {
  AutoNumber,
  Long,
  Integer,
  YesNo,
  Currency,
  DateTime,
  Single,
  Double,
  Text,
  Memo
};

struct ColumnDef {
  QString name;
  ColumnType type = ColumnType::Long;
  int size = 0;                // Text: most characters
  bool allowZeroLength = true; // Text and Memo: false refuses ""
};

// What deleting the primary row does to the rows that refer to it.
enum class DeleteRule { Cascade, Restrict };

// A relation, held by its foreign table: column refers to primaryTable.primaryColumn.
struct RelationDef {
  QString column;
  QString primaryTable;
  QString primaryColumn;
  DeleteRule onDelete = DeleteRule::Restrict;
};

// An index on one column. SQLite names indexes per file, so the stored name is the table's name,
// "_" and the index's own name ("InvsTab_InvNumber"). A required index refuses NULL in its column
// while it exists, as the file format's required indexes do.
struct IndexDef {
  QString name;
  QString column;
  bool unique = false;
  bool required = false;
};

struct TableDef {
  QString name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;
  std::vector<RelationDef> relations;

  const ColumnDef* FindColumn(const QString& column) const;
  QStringList ColumnNames() const;
};

// The 27 tables, in alphabetical order as the file format lists them.
const std::vector<TableDef>& SchemaTables();
// The table of that name (exact), or nullptr.
const TableDef* FindSchemaTable(const QString& name);

// An identifier in double quotes, so that names such as Group, From, Return or Order are safe.
QString QuoteIdentifier(const QString& name);
// The column's definition inside CREATE TABLE or ALTER TABLE ... ADD COLUMN.
QString ColumnSql(const ColumnDef& column);
QString CreateTableSql(const TableDef& table);
// An index or trigger as the schema creates it: its kind as the engine names it ("index",
// "trigger"), its name and the statement that creates it.
struct SchemaObject {
  QString type;
  QString name;
  QString sql;
};
// The index and, for a required index, the triggers that refuse NULL in its column.
std::vector<SchemaObject> IndexObjects(const TableDef& table, const IndexDef& index);

// Creates the tables and indexes of a new database and the rows it needs: the settings row, the
// information row (structure version 15), and the roots of the keyword and location trees (id 1,
// its own father). Runs in one transaction; an engine error leaves the file as it was and passes
// to the caller.
void CreateSchema(Database& db);

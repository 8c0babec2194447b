#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class Database;

// The tables in which the reader program hands what it read over to the program, in a database
// file of their own: the user tables of an Access file (kTablesTable: Name, sorted), or one table
// of a source, its columns in order (kColumnsTable: Name; DaoType, DAO's type number; Size,
// characters of a text column, bytes of the others) and its rows in the order read (kRowsTable:
// one untyped column for each source column, record r under rowid r + 1; Yes/No as 0/1, Currency
// its ten-thousandths, Date/Time the days since 30.12.1899, text as text).
class HandOverTables {
public:
  struct Column {
    QString name;
    int16_t daoType;
    int32_t size;
  };

  static const QString kTablesTable;
  static const QString kColumnsTable;
  static const QString kRowsTable;

  // Creates kColumnsTable holding the columns and an empty kRowsTable for them in target.
  static void Create(Database& target, const std::vector<Column>& columns);
  // The insert of one row into kRowsTable with columnCount parameters.
  static QString RowInsertSql(size_t columnCount);
};

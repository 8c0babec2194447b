#pragma once

#include "data/engine/DbValue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Database;

// The writes of an updatable record set to its table, each row found by its rowid: the AutoNumber
// reserved for a new row, the insert, the update of the changed columns and the delete. Columns
// come quoted (SqlLiterals::QuoteName), values in their order.
class TableRowWriter {
public:
  // autoIncrement: the table's AutoNumber column is AUTOINCREMENT (its numbers are never reused).
  TableRowWriter(Database& db, const QString& table, bool autoIncrement);

  // The next AutoNumber, in a short transaction of its own (or in the one already open); a
  // number left unused is skipped. Beyond the program's 32-bit keys there is none: that throws
  // DbException (kKeysExhausted, its text in German) and nothing is reserved.
  int64_t ReserveAutoNumber();
  // Inserts a row (the table's defaults when no columns are given); gives its rowid.
  int64_t Insert(const QStringList& columns, const std::vector<DbValue>& values);
  // Writes the columns of the row with that rowid (nothing when no columns are given). Update,
  // Delete and RequireRow throw the deleted-record error (DbException::kRecordDeleted) when no row
  // has that rowid, as after another workstation's delete.
  void Update(int64_t key, const QStringList& columns, const std::vector<DbValue>& values);
  void Delete(int64_t key);
  void RequireRow(int64_t key);

private:
  Database& m_db;
  QString m_table;
  bool m_autoIncrement;
};

#pragma once

#include "data/engine/DbValue.h"

#include <QHash>
#include <QString>

#include <vector>

class Database;

// The rows of one query on the tables of a merge source, read whole before anything is written,
// so that no read of the source is pending while the merge writes and rolls back its own
// transactions. Columns are found by their names.
class MergeRows {
public:
  // Runs sql (SQLite's dialect) with its parameters; throws DbException with the engine's text.
  MergeRows(Database& db, const QString& sql, const std::vector<DbValue>& parameters = {});

  int Count() const { return static_cast<int>(m_rows.size()); }
  // A column the query does not have reads as missing.
  const DbValue& Value(int row, const QString& column) const;
  bool IsNull(int row, const QString& column) const { return Value(row, column).IsNull(); }
  // A missing value gives the empty text.
  QString Text(int row, const QString& column) const;
  // A missing value gives fallback.
  int32_t Long(int row, const QString& column, int32_t fallback) const;

private:
  QHash<QString, int> m_columns;
  std::vector<std::vector<DbValue>> m_rows;
  DbValue m_missing;
};

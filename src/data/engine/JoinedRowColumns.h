#pragma once

#include "data/engine/BoundFields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Where the bound fields of a record set stand in the rows of a join (a read-only set whose result
// columns know their tables): each field takes the column of its name that comes from the table.
// Found once, and kept while the rows of the same open join and table are taken.
class JoinedRowColumns {
public:
  // The join's result column of each field, in field order; openNumber tells one open of the
  // join from the next. Throws DbException naming a field the table's columns in the join lack.
  const std::vector<int>& Of(const BoundFields& fields, uint64_t openNumber,
                             const QStringList& columns, const QStringList& columnTables,
                             const QString& table);

private:
  uint64_t m_openNumber = 0;
  QString m_table;
  std::vector<int> m_columns; // per field
};

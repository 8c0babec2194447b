/*
 * Maps each bound field to the join result column that has the field's name and comes from the
 * given table. The mapping is cached for one open number and table.
 */
#include "data/engine/JoinedRowColumns.h"

#include "data/engine/DbException.h"

const std::vector<int>& JoinedRowColumns::Of(const BoundFields& fields, uint64_t openNumber,
                                             const QStringList& columns,
                                             const QStringList& columnTables,
                                             const QString& table) {
  // With the same open and table (compared ignoring case), the cached vector is returned without
  // searching again.
  if (m_openNumber == openNumber && m_table.compare(table, Qt::CaseInsensitive) == 0)
    return m_columns;
  m_columns.clear();
  for (const BoundFields::Field& f : fields) {
    int found = -1;
    // When a name repeats among the table's columns, the first one wins.
    for (int i = 0; i < columns.size() && found < 0; ++i)
      if (columnTables[i].compare(table, Qt::CaseInsensitive) == 0 &&
          columns[i].compare(f.column, Qt::CaseInsensitive) == 0)
        found = i;
    // Any field the table lacks stops the whole mapping.
    if (found < 0)
      throw DbException(QStringLiteral("Item not found in this collection: ") + f.column,
                        DbException::kMissingPart);
    m_columns.push_back(found);
  }
  m_openNumber = openNumber;
  m_table = table;
  return m_columns;
}

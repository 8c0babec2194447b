/*
 * Runs one native-dialect query at construction and copies every row into memory, with a map from
 * each lowercased column name to its index, so that Value, Text and Long find cells by name
 * whatever its case.
 */
#include "import/MergeRows.h"

#include "data/engine/Statement.h"

MergeRows::MergeRows(Database& db, const QString& sql, const std::vector<DbValue>& parameters) {
  Statement query(db, sql, Statement::Dialect::Native);
  query.BindAll(parameters);
  const int columns = query.ColumnCount();
  for (int c = 0; c < columns; ++c)
    m_columns.insert(query.ColumnName(c).toLower(), c);
  while (query.Step()) {
    std::vector<DbValue> row;
    row.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
      row.push_back(query.Column(c));
    m_rows.push_back(std::move(row));
  }
}

const DbValue& MergeRows::Value(int row, const QString& column) const {
  const auto found = m_columns.constFind(column.toLower());
  if (found == m_columns.constEnd()) return m_missing;
  // at() throws std::out_of_range for a row outside 0 to Count() - 1.
  return m_rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(*found));
}

QString MergeRows::Text(int row, const QString& column) const {
  const DbValue& value = Value(row, column);
  return value.IsNull() ? QString() : value.ToText();
}

int32_t MergeRows::Long(int row, const QString& column, int32_t fallback) const {
  const DbValue& value = Value(row, column);
  return value.IsNull() ? fallback : value.ToLong();
}

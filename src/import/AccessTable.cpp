/*
 * Reads one table of an Access file through JetReader and takes over its columns (name, type and
 * size) and its rows. A DbException from the reading leaves as ImportSourceError, so the import
 * has a single kind of source error to handle. Tables lists the user tables of a file in the same
 * way.
 */
#include "import/AccessTable.h"

#include "data/engine/DbException.h"
#include "data/jet/JetReader.h"
#include "import/ImportSourceError.h"

using namespace Qt::StringLiterals;

AccessTable::AccessTable(const QString& path, const QString& table) {
  try {
    JetReader::Table read = JetReader::ReadTable(path, table);
    // RecordCount and Record work with int32_t indexes, so a table with more rows than that range
    // holds is refused.
    if (read.rows.size() > size_t(INT32_MAX))
      throw ImportSourceError(path, u"zu viele Datensätze"_s);
    for (const JetReader::Column& column : read.columns)
      m_columns.push_back({column.name, column.daoType, column.size});
    m_rows = std::move(read.rows);
  } catch (const DbException& error) {
    throw ImportSourceError(error.Description());
  }
}

QStringList AccessTable::Tables(const QString& path) {
  try {
    return JetReader::UserTables(path);
  } catch (const DbException& error) {
    throw ImportSourceError(error.Description());
  }
}

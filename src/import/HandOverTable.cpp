/*
 * Wraps a table that the reader program copied into a database file of its own. The constructor
 * makes a new hand-over folder, has the read callback write the file there, opens it read-only,
 * loads the column list and counts the rows. Record then fetches one row by rowid and types each
 * value by its column's DAO type. Each engine error on the way passes through Refuse and becomes
 * an ImportSourceError. The table keeps its folder in m_folder, while AccessTables uses a folder
 * only for the length of the call.
 */
#include "import/HandOverTable.h"

#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/jet/HandOverTables.h"
#include "data/jet/JetReaderProcess.h"
#include "import/ImportSourceError.h"
#include "platform/HandOverFolder.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// A new hand-over folder in the temporary folder.
std::unique_ptr<HandOverFolder> NewHandOverFolder() {
  auto folder = std::make_unique<HandOverFolder>();
  // A folder that could not be made stops the import with the folder's own error text.
  if (!folder->IsValid()) throw ImportSourceError(folder->ErrorText());
  return folder;
}

// An engine error as the import says it: the reader's refusal or the damage message as they
// stand, a full temporary folder (where the hand-over is written) as such, an error of the engine
// reading the hand-over as the file that cannot be read, with the engine's text.
[[noreturn]] void Refuse(const QString& path, const DbException& error) {
  // The low byte is the primary SQLite result code, so extended codes of SQLITE_FULL are caught as
  // well.
  if ((error.Code() & 0xff) == SQLITE_FULL) throw ImportSourceError(HandOverFolder::FullText());
  // Code 0 carries the reader's own message, which is passed on as it stands.
  if (error.Code() == 0) throw ImportSourceError(error.Description());
  throw ImportSourceError(path, u"Meldung der Datenbank: "_s + error.Description());
}

// A value as the reader program stored it, typed by its column's DAO type as DAO gives it.
DbValue TypedValue(const Statement& row, int column, int16_t type) {
  // Null stays Null for every type; the integer types are narrowed by plain casts from the stored
  // 64-bit value.
  if (row.IsNull(column)) return {};
  switch (type) {
    case DaoBoolean:
      return DbValue(row.ColumnInt64(column) != 0);
    case DaoByte:
      return DbValue(uint8_t(row.ColumnInt64(column)));
    case DaoInteger:
      return DbValue(int16_t(row.ColumnInt64(column)));
    case DaoLong:
      return DbValue(int32_t(row.ColumnInt64(column)));
    case DaoCurrency:
      // A currency amount is stored as its raw integer.
      return DbValue(Currency::FromRaw(row.ColumnInt64(column)));
    case DaoSingle:
      return DbValue(float(row.ColumnDouble(column)));
    case DaoDouble:
      return DbValue(row.ColumnDouble(column));
    case DaoDate:
      return DbValue(OleDate(row.ColumnDouble(column)));
    default:
      // Text, memo and every other type come back as text.
      return DbValue(row.ColumnText(column));
  }
}

} // namespace

std::unique_ptr<HandOverTable> HandOverTable::OfAccessFile(const QString& path,
                                                           const QString& table) {
  // The lambda captures path and table by reference; this is sound because the constructor calls
  // it while both are still alive.
  return std::unique_ptr<HandOverTable>(new HandOverTable(path, [&](const QString& handOver) {
    JetReaderProcess::CopyTableInto(path, table, handOver);
  }));
}

std::unique_ptr<HandOverTable> HandOverTable::OfParadoxFile(const QString& path) {
  return std::unique_ptr<HandOverTable>(new HandOverTable(path, [&](const QString& handOver) {
    JetReaderProcess::CopyParadoxTableInto(path, handOver);
  }));
}

HandOverTable::HandOverTable(const QString& path, const std::function<void(const QString&)>& read)
    : m_path(path) {
  try {
    m_folder = NewHandOverFolder();
    const QString handOver = m_folder->FilePath(u"table.db"_s);
    read(handOver);
    m_db.OpenReadOnly(handOver);
    Statement columns(m_db,
                      u"SELECT Name, DaoType, Size FROM "_s + HandOverTables::kColumnsTable +
                          u" ORDER BY rowid"_s,
                      Statement::Dialect::Native);
    // Record pairs column c of SELECT * with m_columns[c], so this rowid order must match the
    // column order of the rows table.
    while (columns.Step())
      m_columns.push_back({columns.ColumnText(0), int16_t(columns.ColumnInt64(1)),
                           int32_t(columns.ColumnInt64(2))});
    Statement count(m_db, u"SELECT count(*) FROM "_s + HandOverTables::kRowsTable,
                    Statement::Dialect::Native);
    // No result row counts as 0 records; more than INT32_MAX is refused because RecordCount
    // returns int32_t.
    const int64_t records = count.Step() ? count.ColumnInt64(0) : 0;
    if (records > INT32_MAX) throw ImportSourceError(path, u"zu viele Datensätze"_s);
    m_recordCount = int32_t(records);
  } catch (const DbException& error) {
    Refuse(path, error);
  }
}

HandOverTable::~HandOverTable() = default;

std::vector<DbValue> HandOverTable::Record(int32_t r) {
  try {
    // The rows were inserted in order into a new table: record r has rowid r + 1.
    Statement row(m_db, u"SELECT * FROM "_s + HandOverTables::kRowsTable + u" WHERE rowid = ?"_s,
                  Statement::Dialect::Native);
    // Record 0 binds rowid 1. A negative r, a missing row or a row with a different column count
    // are all reported as a missing record.
    row.BindInt64(1, int64_t(r) + 1);
    if (r < 0 || !row.Step() || row.ColumnCount() != int(m_columns.size()))
      throw ImportSourceError(m_path, u"Datensatz "_s + QString::number(r) + u" fehlt"_s);
    std::vector<DbValue> values;
    values.reserve(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c)
      values.push_back(TypedValue(row, int(c), m_columns[c].type));
    return values;
  } catch (const DbException& error) {
    Refuse(m_path, error);
  }
}

QStringList HandOverTable::AccessTables(const QString& path) {
  try {
    // The folder is held only for this call, so every name is read into the list before returning.
    const std::unique_ptr<HandOverFolder> folder = NewHandOverFolder();
    const QString handOver = folder->FilePath(u"tables.db"_s);
    JetReaderProcess::ListTablesInto(path, handOver);
    Database db;
    db.OpenReadOnly(handOver);
    Statement names(db,
                    u"SELECT Name FROM "_s + HandOverTables::kTablesTable + u" ORDER BY rowid"_s,
                    Statement::Dialect::Native);
    QStringList tables;
    while (names.Step())
      tables << names.ColumnText(0);
    return tables;
  } catch (const DbException& error) {
    Refuse(path, error);
  }
}

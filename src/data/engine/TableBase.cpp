/*
 * Base of the table classes and the query object. The constructor checks against sqlite_master,
 * ignoring case, that a non-empty table name exists, then creates the query record set.
 * OpenSelection reopens a set and makes its last row current; OpenQuery runs it in the error
 * guard. The readers and the fixed queries work on the query's column named Data.
 */
#include "data/engine/TableBase.h"

#include "data/engine/CCrack.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Statement.h"

TableBase::TableBase(const QString& table, Database* db) : m_pDatabase(db), m_strTable(table) {
  if (!db) throw DbException::DatabaseNotOpen();
  if (!table.isEmpty()) {
    // The Native dialect skips the Jet translation; the table name is bound, not written into the
    // text.
    Statement exists(
        *db,
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"),
        Statement::Dialect::Native);
    exists.Bind(1, DbValue(table));
    if (!exists.Step())
      throw DbException(QStringLiteral("Cannot find the table '") + table + QStringLiteral("'."),
                        DbException::kMissingPart);
  }
  m_pQuery = std::make_unique<RecordSet>(db);
}

TableBase::~TableBase() = default;

int32_t TableBase::OpenSelection(RecordSet& set, const QString& sql, const QString& keys) {
  set.Close();
  set.Open(sql, keys);
  // An empty result is not moved; the count returned is read after the move.
  if (set.GetRecordCount() > 0) set.MoveLast();
  return set.GetRecordCount();
}

int32_t TableBase::OpenQuery(const QString& sql, bool quiet) {
  int32_t count = -1;
  // When the guard catches an error the assignment never ran, so -1 is returned.
  ErrorGuard::Run(quiet, [&] { count = OpenSelection(*m_pQuery, sql); });
  return count;
}

int32_t TableBase::GetQueryCount() const { return m_pQuery->GetRecordCount(); }

void TableBase::SetQueryPos(int32_t position) { m_pQuery->SetAbsolutePosition(position); }

bool TableBase::FindData(int32_t n) {
  return m_pQuery->FindFirst(QStringLiteral("Data=") + QString::number(n));
}

DbValue TableBase::GetData() const { return m_pQuery->GetFieldValue(QStringLiteral("Data")); }

DbValue TableBase::GetValue(const QString& column) const { return m_pQuery->GetFieldValue(column); }

int32_t TableBase::GetDataLong() const { return CCrack::VariantToLong(GetData()); }

int32_t TableBase::Count() {
  const int32_t result =
      OpenQuery(QStringLiteral("SELECT Count(*) AS Data FROM ") + m_strTable, false);
  // Count(*) gives one row, so the result 1 leads to reading Data; -1 after an error is passed on.
  return result > 0 ? GetDataLong() : result;
}

int32_t TableBase::GetGroups() {
  return OpenQuery(QStringLiteral("SELECT DISTINCT Group AS Data FROM UsersTab WHERE Len(Group)>0"),
                   false);
}

int32_t TableBase::GetUpdates() {
  // DateValue keeps only the day of each timestamp, so several changes on one day give one row.
  return OpenQuery(QStringLiteral("SELECT DISTINCT DateValue(Actualized) AS Data FROM UsersTab"),
                   false);
}

int32_t TableBase::GetLocationIds() {
  return OpenQuery(QStringLiteral("SELECT DISTINCT LocationID AS Data FROM LocationsTab"), false);
}

#pragma once

#include "data/engine/DbValue.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/TableBase.h"

#include <QString>

#include <cstdint>
#include <memory>

// The scheme every table class follows: a TableBase for its table that owns one record object
// (Records, derived from RecordSet) holding the current selection and its current row.
//
//   class Media : public RecordTable<MediumRecords> {
//   public:
//     explicit Media(Database* db)
//         : RecordTable(u"MediaTab"_s, db, u"SELECT * FROM MediaTab"_s) {}
//     bool FindID(int32_t id) { return FindKey(u"MediumID"_s, id); }
//     void SetName(const QString& name) { m_pSet->m_Name = name; }
//     ...
//   };
//
// Writes of a table class run in the error guard (Guarded); look-ups, accessors, positioning and
// Requery are not guarded, so their engine errors reach the caller.
template <class Records> class RecordTable : public TableBase {
public:
  // Opens the table's selection (not guarded: an error leaves the constructor).
  RecordTable(const QString& table, Database* db, const QString& selection)
      : TableBase(table, db), m_pSet(std::make_unique<Records>(db)) {
    OpenSelection(*m_pSet, selection);
  }

  int32_t GetCount() const { return m_pSet->GetRecordCount(); }
  void SetPos(int32_t position) { m_pSet->SetAbsolutePosition(position); }
  Records* GetSet() const { return m_pSet.get(); }
  void Requery() { m_pSet->Requery(); }
  // The statement of the current selection, and a re-open on a statement read that way.
  const QString& GetSelectionSQL() const { return m_pSet->GetSQL(); }
  int32_t Reopen(const QString& sql) { return Select(sql); }

  // Makes the current row of joined (a snapshot of a join, RecordSet::TakeJoinedRow) this
  // object's current record: its columns of this table. The selection stays without a current
  // row until it is moved in or searched.
  void TakeJoinedRow(const RecordSet& joined) { m_pSet->TakeJoinedRow(joined, m_strTable); }

  // Deletes the current row; guarded, false after an error (shown).
  bool Delete() {
    return Guarded([&] { m_pSet->Delete(); });
  }

protected:
  // Runs body in the error guard; false after an engine error (shown unless quiet).
  template <class Body> bool Guarded(Body&& body, bool quiet = false) {
    return ErrorGuard::Run(quiet, std::forward<Body>(body));
  }

  // Replaces the selection; the count, -1 after an error (shown unless quiet; the set then
  // stays closed). keys: RecordSet::Open's faster statement of the selection's keys.
  int32_t Select(const QString& sql, bool quiet = false, const QString& keys = {}) {
    int32_t count = -1;
    Guarded([&] { count = OpenSelection(*m_pSet, sql, keys); }, quiet);
    return count;
  }

  // FindFirst of "column=id" in the current selection; the found row becomes current.
  // The id is bound, so one prepared statement serves every id of the column.
  bool FindKey(const QString& column, int32_t id) {
    return m_pSet->FindFirst(column + QStringLiteral("=?"), {DbValue(id)});
  }

  // FindFirst of "Name=name" (bound) when exact, else of the rows whose Name begins with name.
  bool FindName(const QString& name, bool exact) {
    if (exact) return m_pSet->FindFirst(QStringLiteral("Name=?"), {DbValue(name)});
    return m_pSet->FindFirst(SqlLiterals::PrefixCondition(QStringLiteral("Name"), name));
  }

  // Key of the parent row the selection is restricted to (classes that select by a parent key).
  int32_t m_lParentID = -1;
  std::unique_ptr<Records> m_pSet;
};

/*
 * Keeps the holiday periods selected in start order. After each write the selection is reopened
 * with the same ordered statement, so a new or changed period moves to its place.
 */
#include "data/tables/Holidays.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSelection = u"SELECT * FROM HolidaysTab ORDER BY From"_s;
}

Holidays::Holidays(Database* db) : RecordTable(u"HolidaysTab"_s, db, kSelection) {}

bool Holidays::FindID(int32_t holidayId) { return FindKey(u"HolidayID"_s, holidayId); }

int32_t Holidays::Add(const OleDate& from, const OleDate& until, const QString& comment) {
  int32_t id = -1;
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_From = from;
    m_pSet->m_Until = until;
    m_pSet->m_Comment = comment;
    m_pSet->Update();
    // The bookmark of the written row makes it current, so its engine-assigned HolidayID can be
    // read before the reopen.
    m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
    id = m_pSet->m_HolidayID;
    OpenSelection(*m_pSet, kSelection);
  });
  return id;
}

bool Holidays::Edit(const OleDate& from, const OleDate& until, const QString& comment) {
  return Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_From = from;
    m_pSet->m_Until = until;
    m_pSet->m_Comment = comment;
    m_pSet->Update();
    OpenSelection(*m_pSet, kSelection);
  });
}

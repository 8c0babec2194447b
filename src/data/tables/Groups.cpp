/*
 * Wraps GroupsTab with a current-row flag. Each find sets m_bCurrent to its result, SetPos sets
 * it, and TakeJoinedRow sets it from whether the joined row carries a group. The getters then
 * return an empty name or -1 instead of a stale row's values.
 */
#include "data/tables/Groups.h"

using namespace Qt::StringLiterals;

Groups::Groups(Database* db) : RecordTable(u"GroupsTab"_s, db, u"SELECT * FROM GroupsTab"_s) {}

void Groups::SetPos(int32_t position) {
  RecordTable::SetPos(position);
  m_bCurrent = true;
}

bool Groups::FindID(int32_t groupId) {
  m_bCurrent = FindKey(u"GroupID"_s, groupId);
  return m_bCurrent;
}

bool Groups::FindName(const QString& name) {
  m_bCurrent = RecordTable::FindName(name, true);
  return m_bCurrent;
}

bool Groups::FindUser(int32_t userId) {
  m_bCurrent = FindKey(u"UserID"_s, userId);
  return m_bCurrent;
}

void Groups::TakeJoinedRow(const RecordSet& joined) {
  RecordTable::TakeJoinedRow(joined);
  // A joined row without a group reads kNullLong into GroupID.
  m_bCurrent = m_pSet->m_GroupID != RecordSet::kNullLong;
}

// The flag, not the record, decides: after a failed find the record may still hold an earlier
// group.
QString Groups::GetName() const { return m_bCurrent ? m_pSet->m_Name : QString(); }

int32_t Groups::GetGroupID() const { return m_bCurrent ? m_pSet->m_GroupID : -1; }

int32_t Groups::GetUserID() const { return m_bCurrent ? m_pSet->m_UserID : -1; }

bool Groups::Add(const QString& name, int32_t leaderId) {
  return Guarded([&] {
    // AddNew puts the GroupID the engine reserved into the record.
    m_pSet->AddNew();
    m_pSet->m_Name = name;
    m_pSet->m_UserID = leaderId;
    m_pSet->Update();
  });
}

bool Groups::Edit(const QString& name, int32_t leaderId) {
  return Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Name = name;
    m_pSet->m_UserID = leaderId;
    m_pSet->Update();
  });
}

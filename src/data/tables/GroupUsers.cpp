/*
 * Membership rows are selected per group. SelectGroup remembers the group that AddUser then writes
 * into, while MoveToGroup and Delete act on the current row.
 */
#include "data/tables/GroupUsers.h"

using namespace Qt::StringLiterals;

GroupUsers::GroupUsers(Database* db)
    : RecordTable(u"GroupUsersTab"_s, db, u"SELECT * FROM GroupUsersTab"_s) {}

int32_t GroupUsers::SelectGroup(int32_t groupId) {
  const int32_t count =
      Select(u"SELECT * FROM GroupUsersTab WHERE GroupID="_s + QString::number(groupId));
  // Only a successful select (count 0 or more) changes the group that AddUser uses.
  if (count >= 0) m_lParentID = groupId;
  return count;
}

bool GroupUsers::AddUser(int32_t userId) {
  return Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_GroupID = m_lParentID;
    m_pSet->m_UserID = userId;
    m_pSet->Update();
  });
}

bool GroupUsers::MoveToGroup(int32_t groupId) {
  return Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_GroupID = groupId;
    m_pSet->Update();
  });
}

bool GroupUsers::Delete() {
  return Guarded([&] { m_pSet->Delete(); });
}

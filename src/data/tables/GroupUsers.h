#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/GroupUserRecords.h"

#include <cstdint>

// The members of the groups (GroupUsersTab), worked on one group at a time: SelectGroup first,
// then AddUser adds members to that group.
class GroupUsers : public RecordTable<GroupUserRecords> {
public:
  explicit GroupUsers(Database* db);

  // The members of the group; -1 after an error (shown).
  int32_t SelectGroup(int32_t groupId);
  bool FindUser(int32_t userId) { return FindKey(QStringLiteral("UserID"), userId); }
  int32_t GetUserID() const { return m_pSet->m_UserID; }

  // The writes give false after an error (shown; nothing written).
  bool AddUser(int32_t userId);
  // The current member moves to another group.
  bool MoveToGroup(int32_t groupId);
  bool Delete();
};

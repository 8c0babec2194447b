#pragma once

#include "data/engine/RecordSet.h"

#include <cstdint>

// The columns of GroupUsersTab: which user belongs to which group.
class GroupUserRecords : public RecordSet {
public:
  explicit GroupUserRecords(Database* db);

  int32_t m_GroupID = kNullLong;
  int32_t m_UserID = kNullLong;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of GroupsTab: a user group and its leader.
class GroupRecords : public RecordSet {
public:
  explicit GroupRecords(Database* db);

  int32_t m_GroupID;
  QString m_Name;
  // The group leader.
  int32_t m_UserID;
};

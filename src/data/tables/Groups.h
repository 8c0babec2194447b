#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/GroupRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The user groups with their leaders. The getters answer "no group" (empty name, id -1) after a
// find that failed, until the next successful find or SetPos.
class Groups : public RecordTable<GroupRecords> {
public:
  explicit Groups(Database* db);

  void SetPos(int32_t position);
  bool FindID(int32_t groupId);
  bool FindName(const QString& name);
  // The group that this user leads.
  bool FindUser(int32_t userId);
  // RecordTable::TakeJoinedRow; a row without a group (its columns NULL) answers "no group".
  void TakeJoinedRow(const RecordSet& joined);

  QString GetName() const;
  int32_t GetGroupID() const;
  int32_t GetUserID() const;

  // Writes; false after an engine error (shown; nothing written).
  bool Add(const QString& name, int32_t leaderId);
  bool Edit(const QString& name, int32_t leaderId);
  // Deletes the current group (its members and loans are the caller's business).
  using RecordTable::Delete;

private:
  bool m_bCurrent = true;
};

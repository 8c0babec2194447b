#pragma once

#include "common/OleDate.h"
#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// The one row of InfoTab: facts about the database itself. The version-only form binds Version
// alone, so the structure upgrade can read the version of a table whose other columns are missing.
class InfoRecords : public RecordSet {
public:
  // The Last_...Option... values hold this until the copies dialog first writes them.
  static constexpr int16_t kOptionUnset = -1;

  InfoRecords(Database* db, bool versionOnly);

  bool IsVersionOnly() const { return m_bVersionOnly; }

  // The Last_Backup of a database that has never been used: 1 January 1997, 00:00.
  static OleDate NeverUsedDate();
  // Whether Last_Backup still holds that marker.
  bool IsNeverUsed() const;

  int32_t m_Version;
  QString m_Per_Institution;
  QString m_Per_Library;
  OleDate m_Last_RemindersPrinted;
  OleDate m_Last_Backup;
  int32_t m_Last_MediumID;
  int16_t m_Last_LocationID;
  int16_t m_Last_OwnerID;
  int16_t m_Last_DealerID;
  int16_t m_Last_InvNumOptionSingle;
  int16_t m_Last_MarkOptionSingle;
  int16_t m_Last_AuxInvCodeOptionSingle;
  int16_t m_Last_InvNumOptionMulti;
  int16_t m_Last_MarkOptionMulti;
  int16_t m_Last_AuxInvCodeOptionMulti;
  QString m_Misc_Suggestions;
  int16_t m_Misc_StartsSinceCompacting;
  QString m_Misc_DataChecksum;
  QString m_Misc_CurSymbol;

private:
  bool m_bVersionOnly;
};

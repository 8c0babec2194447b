/*
 * Binds InfoTab's columns to the record, either all of them or Version alone, and recognises a
 * never-used database by the marker date in Last_Backup.
 */
#include "data/tables/InfoRecords.h"

using namespace Qt::StringLiterals;

// Bound in the column order of InfoTab. Members the version-only form leaves unbound get the
// values an unread row would show.
InfoRecords::InfoRecords(Database* db, bool versionOnly)
    : RecordSet(db), m_Version(kNullLong), m_Last_RemindersPrinted(OleDate::MakeNull()),
      m_Last_Backup(OleDate::MakeNull()), m_Last_MediumID(kNullLong), m_Last_LocationID(kNullShort),
      m_Last_OwnerID(kNullShort), m_Last_DealerID(kNullShort),
      m_Last_InvNumOptionSingle(kNullShort), m_Last_MarkOptionSingle(kNullShort),
      m_Last_AuxInvCodeOptionSingle(kNullShort), m_Last_InvNumOptionMulti(kNullShort),
      m_Last_MarkOptionMulti(kNullShort), m_Last_AuxInvCodeOptionMulti(kNullShort),
      m_Misc_StartsSinceCompacting(kNullShort), m_bVersionOnly(versionOnly) {
  // Bound before the early return, so both forms read Version.
  Bind(u"Version"_s, &m_Version);
  // The version-only form stops here, so a table lacking the later columns can still be opened;
  // the other members keep their constructor values and the strings stay empty.
  if (versionOnly) return;
  Bind(u"Per_Institution"_s, &m_Per_Institution);
  Bind(u"Per_Library"_s, &m_Per_Library);
  Bind(u"Last_RemindersPrinted"_s, &m_Last_RemindersPrinted);
  Bind(u"Last_Backup"_s, &m_Last_Backup);
  Bind(u"Last_MediumID"_s, &m_Last_MediumID);
  Bind(u"Last_LocationID"_s, &m_Last_LocationID);
  Bind(u"Last_OwnerID"_s, &m_Last_OwnerID);
  Bind(u"Last_DealerID"_s, &m_Last_DealerID);
  Bind(u"Last_InvNumOptionSingle"_s, &m_Last_InvNumOptionSingle);
  Bind(u"Last_MarkOptionSingle"_s, &m_Last_MarkOptionSingle);
  Bind(u"Last_AuxInvCodeOptionSingle"_s, &m_Last_AuxInvCodeOptionSingle);
  Bind(u"Last_InvNumOptionMulti"_s, &m_Last_InvNumOptionMulti);
  Bind(u"Last_MarkOptionMulti"_s, &m_Last_MarkOptionMulti);
  Bind(u"Last_AuxInvCodeOptionMulti"_s, &m_Last_AuxInvCodeOptionMulti);
  Bind(u"Misc_Suggestions"_s, &m_Misc_Suggestions);
  Bind(u"Misc_StartsSinceCompacting"_s, &m_Misc_StartsSinceCompacting);
  Bind(u"Misc_DataChecksum"_s, &m_Misc_DataChecksum);
  Bind(u"Misc_CurSymbol"_s, &m_Misc_CurSymbol);
}

OleDate InfoRecords::NeverUsedDate() { return OleDate(1997, 1, 1); }

// An exact comparison: a Last_Backup that differs from the marker in any part, time included,
// counts as used.
bool InfoRecords::IsNeverUsed() const { return m_Last_Backup == NeverUsedDate(); }

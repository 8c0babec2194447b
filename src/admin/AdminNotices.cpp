/*
 * Builds the administration menu's notices and the questions asked when leaving it. ReadFacts
 * gathers the lending and reminder settings, the date reminders were last printed and the latest
 * holiday end from the global config, info and database objects. Collect turns those facts into
 * notice text, and the two flags on the object that ForRun returns keep each notice from repeating
 * within a run. BackupDue, BackupQuestion and ExitQuestion hold no state and serve the exit path.
 */
#include "admin/AdminNotices.h"

#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Holidays.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString AdminNotices::Collect(const AdminNoticeFacts& facts) {
  QString text;
  // The flag is set whenever lending is on, even when no text is added, so the holiday check runs
  // at most once per run and later calls skip it.
  if (!m_bHolidayNoticeGiven && (facts.singleLends || facts.groupLends)) {
    // Without any period stored the library may not use holidays at all: no notice.
    if (facts.latestHolidayEnd && *facts.latestHolidayEnd < facts.today + 365.0)
      text += u"Bitte geben Sie im Dialog 'Auswahllisten' die nächsten bekannten Ferienzeiträume "
              u"ein.\n"_s;
    m_bHolidayNoticeGiven = true;
  }
  // A period below one week turns the reminder notice off and leaves its flag unset, so the notice
  // can still come later in the run if the facts change.
  if (!m_bReminderNoticeGiven && facts.remindPeriodWeeks >= 1 && facts.reminders) {
    // Example: with a period of 4 weeks the limit is today minus 28 days; reminders printed 29
    // days ago give the notice, exactly 28 days ago do not, because the test is strict.
    if (facts.lastRemindersPrinted < facts.today - facts.remindPeriodWeeks * 7.0)
      text += u"Sie haben zuletzt am "_s + facts.lastRemindersPrinted.Format(u"%d.%m.%Y"_s) +
              u" Mahnungen gedruckt.\n"_s;
    m_bReminderNoticeGiven = true;
  }
  return text;
}

AdminNoticeFacts AdminNotices::ReadFacts() {
  AdminNoticeFacts facts;
  facts.today = GetToday(false);
  // Without the global settings the lend and reminder flags stay false, so Collect gives no notice
  // at all.
  if (g_pConfigSet != nullptr) {
    facts.singleLends = g_pConfigSet->m_Run_SingleLends;
    facts.groupLends = g_pConfigSet->m_Run_GroupLends;
    facts.reminders = g_pConfigSet->m_Run_Reminders;
    facts.remindPeriodWeeks = g_pConfigSet->m_Lend_RemindPeriod;
  }
  if (g_pInfoSet != nullptr) facts.lastRemindersPrinted = g_pInfoSet->m_Last_RemindersPrinted;
  // Holidays are read only when some lending is on, the only case in which Collect looks at them.
  if (g_pDatabase != nullptr && (facts.singleLends || facts.groupLends)) {
    Holidays holidays(g_pDatabase);
    if (holidays.GetCount() > 0) {
      HolidayRecords* set = holidays.GetSet();
      for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
        // Keeps the largest m_Until; latestHolidayEnd stays empty when the table has no rows.
        if (!facts.latestHolidayEnd || *facts.latestHolidayEnd < set->m_Until)
          facts.latestHolidayEnd = set->m_Until;
      }
    }
  }
  return facts;
}

AdminNotices& AdminNotices::ForRun() {
  // Function-local static, created on the first call and kept for the whole process, so the
  // given-flags survive closing and reopening the menu.
  static AdminNotices notices;
  return notices;
}

bool AdminNotices::BackupDue(const OleDate& lastBackup, const OleDate& today, bool noBackupPrompt) {
  if (noBackupPrompt) return false;
  // Whole days only: lastBackup 10.5 and today 11.0 give 0.5, floored to 0, so no backup is due;
  // lastBackup 10.0 gives 1.0, so one is due. A lastBackup after today gives a negative value and
  // is never due.
  return std::floor(today - lastBackup) >= 1.0;
}

QString AdminNotices::BackupQuestion() {
  return u"Sie sollten regelmäßig eine Sicherung der Datenbank erstellen. Wenn Sie dies jetzt tun "
         u"wollen klicken Sie auf 'Datensicherung'."_s;
}

QString AdminNotices::ExitQuestion(bool terminalMode) {
  QString text = u"Wollen Sie TAVIK jetzt beenden ?"_s;
  if (terminalMode)
    text += u"\n\nBitte beachten Sie: Da Sie die Arbeitsoberfläche (Desktop) deaktiviert haben, "
            u"wird der Rechner heruntergefahren werden, wenn Sie TAVIK beenden."_s;
  return text;
}

#pragma once

#include "common/OleDate.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the administration menu's notices are made of.
struct AdminNoticeFacts {
  bool singleLends = false;
  bool groupLends = false;
  bool reminders = false;
  int16_t remindPeriodWeeks = 0;
  // The latest end of all holiday periods; none without a period.
  std::optional<OleDate> latestHolidayEnd;
  OleDate lastRemindersPrinted;
  // Today without the time.
  OleDate today;
};

// The notices of the administration menu (holiday periods to be entered, reminders overdue) and
// the questions of leaving it. Each notice is given at most once per program run: the menu keeps
// one object for the run.
class AdminNotices {
public:
  // The notice text; a notice already given in this run is left out.
  QString Collect(const AdminNoticeFacts& facts);

  // The facts from the open database and its settings.
  static AdminNoticeFacts ReadFacts();

  // The object of this program run.
  static AdminNotices& ForRun();

  // Whether leaving asks for a backup first: at least one whole day since the last one, and the
  // database folder has no marker against the question.
  static bool BackupDue(const OleDate& lastBackup, const OleDate& today, bool noBackupPrompt);
  static QString BackupQuestion();
  // The exit question; in terminal mode it warns that the computer shuts down.
  static QString ExitQuestion(bool terminalMode);

private:
  bool m_bHolidayNoticeGiven = false;
  bool m_bReminderNoticeGiven = false;
};

/*
 * Tests the notices shown at the start of administration, the backup and exit questions, and the
 * codec for the program buttons' stored text. Each table case starts from LendingFacts, where
 * nothing is due, changes one or two facts and expects the collected text. A fresh AdminNotices
 * gives each due notice once, as lines ending in a newline, with the holiday notice first.
 */
#include "admin/AdminNotices.h"
#include "admin/ProgramButtonsCodec.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kHolidayNotice =
    u"Bitte geben Sie im Dialog 'Auswahllisten' die nächsten bekannten Ferienzeiträume ein.\n"_s;

// Nothing is due here: reminders were printed today, and the latest holiday period ends 400 days
// ahead, beyond the 365-day limit that the cases below show.
AdminNoticeFacts LendingFacts() {
  AdminNoticeFacts facts;
  facts.singleLends = true;
  facts.reminders = true;
  facts.remindPeriodWeeks = 2;
  facts.today = OleDate(2026, 12, 15);
  facts.lastRemindersPrinted = facts.today;
  facts.latestHolidayEnd = facts.today + 400.0;
  return facts;
}

TEST(AdminNoticesTest, NoticesFollowHolidaysAndReminders) {
  struct Case {
    const char* name;
    void (*change)(AdminNoticeFacts&);
    QString expected;
  };
  // Holiday limit: an end 365 days ahead is far enough, an end 364 days ahead asks for new
  // periods, and no period at all asks for nothing.
  const Case cases[] = {
      {"no holiday period", [](AdminNoticeFacts& f) { f.latestHolidayEnd.reset(); }, {}},
      {"latest end in 365 days",
       [](AdminNoticeFacts& f) { f.latestHolidayEnd = f.today + 365.0; },
       {}},
      {"latest end in 364 days", [](AdminNoticeFacts& f) { f.latestHolidayEnd = f.today + 364.0; },
       kHolidayNotice},
      {"no lending at all",
       [](AdminNoticeFacts& f) {
         // An end of today would be due, so only the missing lending keeps the notice away; group
         // lending alone brings it back.
         f.singleLends = false;
         f.latestHolidayEnd = f.today;
       },
       {}},
      {"group lending alone",
       [](AdminNoticeFacts& f) {
         f.singleLends = false;
         f.groupLends = true;
         f.latestHolidayEnd = f.today;
       },
       kHolidayNotice},
      {"reminders two weeks ago",
       [](AdminNoticeFacts& f) { f.lastRemindersPrinted = f.today - 14.0; },
       {}},
      {"old reminder run",
       [](AdminNoticeFacts& f) { f.lastRemindersPrinted = OleDate(2026, 11, 30); },
       u"Sie haben zuletzt am 30.11.2026 Mahnungen gedruckt.\n"_s},
      {"remind period 0",
       [](AdminNoticeFacts& f) {
         // Reminder limit with a two-week period: 14 days since the last run is not due, while the
         // old run 15 days back is due and its date appears in the text; a period of 0 or
         // reminders turned off never ask, however old the run.
         f.remindPeriodWeeks = 0;
         f.lastRemindersPrinted = OleDate(2020, 1, 1);
       },
       {}},
      {"reminders off",
       [](AdminNoticeFacts& f) {
         f.reminders = false;
         f.lastRemindersPrinted = OleDate(2020, 1, 1);
       },
       {}},
      {"both",
       [](AdminNoticeFacts& f) {
         f.latestHolidayEnd = f.today;
         f.lastRemindersPrinted = OleDate(2026, 1, 2);
       },
       kHolidayNotice + u"Sie haben zuletzt am 02.01.2026 Mahnungen gedruckt.\n"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdminNoticeFacts facts = LendingFacts();
    c.change(facts);
    AdminNotices notices;
    EXPECT_EQ(notices.Collect(facts), c.expected);
    // Each notice is given once per run.
    EXPECT_EQ(notices.Collect(facts), QString());
  }
}

TEST(AdminNoticesTest, ANoticeNotDueIsNotGivenLaterInTheRun) {
  AdminNoticeFacts facts = LendingFacts();
  AdminNotices notices;
  EXPECT_EQ(notices.Collect(facts), QString());
  // The first Collect found nothing due; making the holiday notice due afterwards still yields
  // nothing from the same object.
  facts.latestHolidayEnd = facts.today;
  EXPECT_EQ(notices.Collect(facts), QString());
}

TEST(AdminNoticesTest, LeavingAsksForABackupAfterAWholeDay) {
  const OleDate today(2026, 12, 15);
  struct Case {
    OleDate lastBackup;
    bool noPrompt;
    bool due;
  };
  // BackupDue needs a whole day between the last backup and the start of today: midnight the day
  // before (exactly 1.0 day) is due, 23:00 that day is 1/24 short, and a backup this morning lies
  // after today's start; noPrompt suppresses the question even when a backup is due.
  const Case cases[] = {
      {OleDate(2026, 12, 15, 8, 0, 0), false, false},
      // An hour before midnight is no whole day yet.
      {OleDate(2026, 12, 14, 23, 0, 0), false, false},
      {OleDate(2026, 12, 14), false, true},
      {OleDate(2026, 12, 14), true, false},
      {OleDate(1997, 1, 1), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastBackup.Format(u"%d.%m.%Y %H:%M"_s).toStdString());
    EXPECT_EQ(AdminNotices::BackupDue(c.lastBackup, today, c.noPrompt), c.due);
  }
  EXPECT_EQ(AdminNotices::ExitQuestion(false), u"Wollen Sie TAVIK jetzt beenden ?"_s);
  // The shutdown warning follows a blank line when the desktop is deactivated.
  EXPECT_EQ(AdminNotices::ExitQuestion(true),
            u"Wollen Sie TAVIK jetzt beenden ?\n\nBitte beachten Sie: Da Sie die "
            u"Arbeitsoberfläche (Desktop) deaktiviert haben, wird der Rechner heruntergefahren "
            u"werden, wenn Sie TAVIK beenden."_s);
}

TEST(ProgramButtonsCodecTest, DecodesTheStoredText) {
  struct Case {
    QString text;
    QString caption1;
    QString target1;
    QString caption6;
    QString target6;
  };
  // Pairs are a caption then a target, each closed by the separator _@_; blanks around either are
  // trimmed, empty text gives empty entries, and a thirteenth field is dropped.
  const Case cases[] = {
      {u"Programm 1_@_a_@_Programm 2_@_b_@_Programm 3_@_c_@_Programm 4_@_d_@_Programm 5_@_e_@_"
       u"Programm 6_@_f_@_"_s,
       u"Programm 1"_s, u"a"_s, u"Programm 6"_s, u"f"_s},
      {QString(), {}, {}, {}, {}},
      {u" Rechner _@_ /usr/bin/calc _@_"_s, u"Rechner"_s, u"/usr/bin/calc"_s, {}, {}},
      // Text behind the twelfth separator never reaches target 6.
      {u"1_@_a_@_2_@_b_@_3_@_c_@_4_@_d_@_5_@_e_@_6_@_f_@_rest_@_"_s, u"1"_s, u"a"_s, u"6"_s,
       u"f"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ProgramButtonsCodec::Entries entries = ProgramButtonsCodec::Decode(c.text);
    EXPECT_EQ(entries[0].caption, c.caption1);
    EXPECT_EQ(entries[0].target, c.target1);
    EXPECT_EQ(entries[5].caption, c.caption6);
    EXPECT_EQ(entries[5].target, c.target6);
  }
}

TEST(ProgramButtonsCodecTest, EncodingAndDecodingKeepEveryPair) {
  ProgramButtonsCodec::Entries entries;
  for (int k = 0; k < ProgramButtonsCodec::kButtons; ++k)
    entries[static_cast<size_t>(k)] = {u"Knopf %1"_s.arg(k), u"/opt/p%1/run me"_s.arg(k)};
  const QString text = ProgramButtonsCodec::Encode(entries);
  for (int round = 0; round < 3; ++round) {
    const ProgramButtonsCodec::Entries decoded = ProgramButtonsCodec::Decode(text);
    for (size_t k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(decoded[k].caption, entries[k].caption);
      EXPECT_EQ(decoded[k].target, entries[k].target);
    }
    EXPECT_EQ(ProgramButtonsCodec::Encode(decoded), text);
  }
  // Only the full three-character separator counts; a partial one does not.
  EXPECT_TRUE(ProgramButtonsCodec::HoldsSeparator(u"a_@_b"_s));
  EXPECT_FALSE(ProgramButtonsCodec::HoldsSeparator(u"a_@b"_s));
}

} // namespace

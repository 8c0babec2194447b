/*
 * Tests the startup maintenance steps against a scratch database: purging holiday periods that no
 * loan's fee still needs, setting first-use dates, and lowering user codes together with their
 * counter. Each test builds rows through MakeDatabase or a direct Database connection, opens them
 * as the program database and scripts the dialog texts it expects. It then runs one maintenance
 * function and reads the tables and the global record sets back. Where the result depends on
 * today, a FixedClock pins the date.
 */
#include "AppTest.h"

#include "app/StartupMaintenance.h"
#include "common/Clock.h"
#include "common/OleDate.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "support/OlderStructures.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// Renders the date's serial day value with one decimal place, so it can be spliced straight into
// SQL text.
QString Days(const OleDate& date) { return QString::number(date.value(), 'f', 1); }

// A user with one copy on loan, due on the given day.
QStringList LoanDueOn(const OleDate& due) {
  // The config counters are set to 2, one past the user code and copy code these rows hand out.
  // The loan starts 14 days before it is due and has no extensions.
  return {u"INSERT INTO BooksTab (Title) VALUES ('Momo')"_s,
          u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) "
          u"VALUES (1, 1, '-000001', 1, 1)"_s,
          u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
          u"Teacher) VALUES (1, 'Kern', 'Eva', 0, 1, 1, 0)"_s,
          u"UPDATE ConfigTab SET Misc_NextUserCode = 2, Misc_NextMCode = 2"_s,
          u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (1, 1, "_s +
              Days(due - 14.0) + u", "_s + Days(due) + u", 0)"_s};
}

// From is quoted because it is an SQL keyword. The comment is spliced in without escaping, so it
// must not contain a single quote.
QString Holiday(const OleDate& from, const OleDate& until, const QString& comment) {
  return u"INSERT INTO HolidaysTab (\"From\", Until, Comment) VALUES ("_s + Days(from) + u", "_s +
         Days(until) + u", '"_s + comment + u"')"_s;
}

class StartupMaintenanceTest : public AppTest {
protected:
  // Holidays ending before, on and after the due date 10.03.2026 of the one loan.
  void MakeHolidayDatabase(bool withLoan) {
    // Without the loan the holiday rows are identical, so the two cases differ only in whether any
    // due date exists.
    QStringList rows = withLoan ? LoanDueOn(OleDate(2026, 3, 10)) : QStringList();
    rows << Holiday(OleDate(2025, 12, 22), OleDate(2026, 1, 6), u"Weihnachten"_s)
         << Holiday(OleDate(2026, 3, 2), OleDate(2026, 3, 9), u"Winter"_s)
         << Holiday(OleDate(2026, 3, 10), OleDate(2026, 3, 10), u"Brückentag"_s)
         << Holiday(OleDate(2026, 3, 30), OleDate(2026, 4, 10), u"Ostern"_s);
    MakeDatabase(rows);
    OpenProgramDatabase();
  }
  // Joins the comments of the holidays still present, ordered by start date, so one string shows
  // which periods survived and in what order.
  QString RemainingHolidays() {
    QString names;
    Read(u"SELECT group_concat(Comment, ',') FROM (SELECT Comment FROM HolidaysTab ORDER BY "
         u"\"From\")"_s,
         [&](Statement& s) { names = s.ColumnText(0); });
    return names;
  }
};

TEST_F(StartupMaintenanceTest, PurgeDeletesHolidaysEndedBeforeTheEarliestDueDate) {
  MakeHolidayDatabase(true);
  // The time 9:30 is set, yet the question below shows only the day.
  FixedClock clock(OleDate(2026, 3, 12, 9, 30));
  // Replying 2 to the date question lets the purge go ahead; the next test replies 1 and nothing
  // is deleted.
  dialogs.ExpectMessage(u"Ist die Einstellung des Systemdatums (12.03.2026) korrekt ?"_s, 2);
  // The 2 are Weihnachten, which ended on 06.01.2026, and Winter, which ended on 09.03.2026; both
  // ended before the due date 10.03.2026.
  dialogs.ExpectMessage(u"2 Ferienzeiträume wurden gelöscht, da sie für die "
                        u"Mahngebührenberechnung nicht mehr benötigt werden."_s,
                        1);
  PurgeOldHolidays();
  // The period that ends on the due date itself still counts for the fee.
  EXPECT_EQ(RemainingHolidays(), u"Brückentag,Ostern"_s);
}

TEST_F(StartupMaintenanceTest, PurgeDeletesNothingWhenTheDateIsNotConfirmed) {
  MakeHolidayDatabase(true);
  FixedClock clock(OleDate(2026, 3, 12));
  // The same question with the reply 1 stops the purge before any row is deleted.
  dialogs.ExpectMessage(u"Ist die Einstellung des Systemdatums (12.03.2026) korrekt ?"_s, 1);
  PurgeOldHolidays();
  EXPECT_EQ(RemainingHolidays(), u"Weihnachten,Winter,Brückentag,Ostern"_s);
}

TEST_F(StartupMaintenanceTest, PurgeWithoutLoansAsksNothing) {
  MakeHolidayDatabase(false);
  // With no loan there is no earliest due date, so nothing is deleted; no clock is fixed and no
  // dialog is scripted here.
  PurgeOldHolidays();
  EXPECT_EQ(RemainingHolidays(), u"Weihnachten,Winter,Brückentag,Ostern"_s);
}

TEST_F(StartupMaintenanceTest, FirstUseSetsTodayOnlyOnce) {
  MakeDatabase();
  OpenProgramDatabase();
  FixedClock clock(OleDate(2026, 2, 3, 14, 5));
  // The time 14:05 is dropped: the stored backup date is the bare day, and the reminders date
  // receives the same value.
  SetFirstUseDates();
  EXPECT_EQ(g_pInfoSet->m_Last_Backup, OleDate(2026, 2, 3));
  EXPECT_EQ(ReadText(u"SELECT Last_RemindersPrinted FROM InfoTab"_s),
            ReadText(u"SELECT Last_Backup FROM InfoTab"_s));

  // Moving the still-active fixed clock and calling again shows that dates already set are kept.
  Clock::SetFixed(OleDate(2026, 5, 1));
  SetFirstUseDates();
  EXPECT_EQ(g_pInfoSet->m_Last_Backup, OleDate(2026, 2, 3));
}

// The counter before the renumbering, the counter expected after it, and how far each user code is
// expected to drop.
struct Renumbering {
  int32_t next;
  int32_t nextAfter;
  int32_t lowering;
};
// Names each case by its counter in the test output.
void PrintTo(const Renumbering& c, std::ostream* os) { *os << "next " << c.next; }

class UserCodeRenumberingTest : public AppTest,
                                public ::testing::WithParamInterface<Renumbering> {};

// Two users handed out the two codes below the counter.
TEST_P(UserCodeRenumberingTest, LowersCodesAndCounterTogetherOnce) {
  const Renumbering& c = GetParam();
  // For next 100123 the users hold 100122 and 100121; after the renumbering they should hold 10122
  // and 10121, with the counter at 10123.
  MakeDatabase({u"UPDATE ConfigTab SET Misc_NextUserCode = "_s + QString::number(c.next),
                u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
                u"Teacher) VALUES ("_s +
                    QString::number(c.next - 1) + u", 'Kern', 'Eva', 0, 1, 1, 0)"_s,
                u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
                u"Teacher) VALUES ("_s +
                    QString::number(c.next - 2) + u", 'Ott', 'Jan', 0, 1, 1, 0)"_s});
  OpenProgramDatabase();
  RenumberUserCodes();
  // The second call must change nothing, since the counter it finds is already the lowered one.
  RenumberUserCodes(); // the next start
  EXPECT_EQ(ReadNumber(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), c.nextAfter);
  EXPECT_EQ(g_pConfigSet->m_Misc_NextUserCode, c.nextAfter);
  EXPECT_EQ(ReadNumber(u"SELECT UserCode FROM UsersTab WHERE Surname = 'Kern'"_s),
            c.next - 1 - c.lowering);
  EXPECT_EQ(ReadNumber(u"SELECT UserCode FROM UsersTab WHERE Surname = 'Ott'"_s),
            c.next - 2 - c.lowering);
}

// For example, 250123 drops by 180000 to 70123, while 100000 is left as it is.
INSTANTIATE_TEST_SUITE_P(Counters, UserCodeRenumberingTest,
                         ::testing::Values(Renumbering{100000, 100000, 0},
                                           Renumbering{100001, 10001, 90000},
                                           Renumbering{100123, 10123, 90000},
                                           // second digit not 0: the counter goes down as far
                                           Renumbering{110000, 20000, 90000},
                                           Renumbering{250123, 70123, 180000}));

// A library of a structure version, its user codes and its counter; what staff read at the open
// and at the renumbering; the counter afterwards. The codes never change.
struct UnjudgedCounter {
  int32_t version;
  QString counter;
  // Set by another workstation after the open.
  QString counterAfterTheOpen;
  // An empty text means no message is expected at that step.
  QString atTheOpen;
  QString atTheRenumbering;
  int64_t counterAfter;
};
void PrintTo(const UnjudgedCounter& c, std::ostream* os) {
  *os << "version " << c.version << ", counter " << c.counter.toStdString() << " then "
      << c.counterAfterTheOpen.toStdString();
}

class UserCodeRenumberingGuardTest : public AppTest,
                                     public ::testing::WithParamInterface<UnjudgedCounter> {};

// One flipped bit of the counter (66 read as 524,354) made every user code negative at the start
// of a version-12 library, which nothing judged, and nothing was said; a counter beyond 100,000
// that a code handed out there justifies still lowered the codes below 1. The renumbering runs only
// on a counter the codes allow and never makes a code smaller than 1: else the library stays as it
// is and staff read why.
TEST_P(UserCodeRenumberingGuardTest, NoCodeChangesUnsaidAndNoneFallsBelowOne) {
  const UnjudgedCounter& c = GetParam();
  {
    // This connection closes when the block ends, before the program opens the file.
    Database db;
    db.Open(DatabaseFile());
    CreateSchema(db);
    // The third code is 100000 only for the counter 100001, so a handed-out code justifies that
    // counter; otherwise it is 2 and the highest code is 66.
    for (const QString& code : {u"5"_s, u"66"_s, c.counter == u"100001"_s ? u"100000"_s : u"2"_s})
      db.ExecuteNative(u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, "
                       u"Permission, Teacher) VALUES ("_s +
                       code + u", 'Kern', 'Eva', 0, 1, 1, 0)"_s);
    db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode = "_s + c.counter);
    // Older versions get the older table layout and their version number, so the open runs the
    // path for that structure.
    if (c.version < kStructureVersion) {
      older_structure::MakeStructureOf(db, c.version);
      db.ExecuteNative(u"UPDATE InfoTab SET Version = "_s + QString::number(c.version));
    }
  }
  const QString codes = u"SELECT group_concat(UserCode) FROM (SELECT UserCode FROM UsersTab "
                        u"ORDER BY UserCode)"_s;
  // A separate connection takes the codes before anything runs and is closed before the program
  // opens the file.
  Database before;
  before.Open(DatabaseFile(), false);
  QString codesBefore;
  {
    Statement read(before, codes, Statement::Dialect::Native);
    ASSERT_TRUE(read.Step());
    codesBefore = read.ColumnText(0);
  }
  before.Close();
  if (!c.atTheOpen.isEmpty()) dialogs.ExpectMessage(c.atTheOpen, 1);
  OpenProgramDatabase();
  if (!c.counterAfterTheOpen.isEmpty())
    g_pDatabase->Execute(u"UPDATE ConfigTab SET Misc_NextUserCode = "_s + c.counterAfterTheOpen);
  // Loads the stored counter, including one written after the open, into the config set the
  // renumbering reads.
  g_pConfigSet->Requery();
  if (!c.atTheRenumbering.isEmpty()) dialogs.ExpectMessage(c.atTheRenumbering, 1);
  RenumberUserCodes();
  // In every case the codes read afterwards match those read before.
  EXPECT_EQ(ReadText(codes), codesBefore);
  EXPECT_EQ(ReadNumber(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), c.counterAfter);
}

// 67 is the highest handed-out code 66 plus one.
const QString kMendedTo67 =
    u"Die Datenbank wurde beim Öffnen geprüft.\n\nDer gespeicherte nächste freie Benutzercode "
    u"(524354) paßte nicht zu den vergebenen Benutzercodes. Er wurde aus ihnen neu bestimmt und "
    u"ist jetzt 67."_s;
// Lowering by 90000 would turn the smallest code 5 into a negative one, so nothing is renumbered.
const QString kBelowOne =
    u"Die Benutzercodes wurden nicht umnumeriert, weil der kleinste Benutzercode (5) dabei "
    u"kleiner als 1 würde. Die Benutzercodes bleiben, wie sie sind."_s;
const QString kNotAllowed =
    u"Die Benutzercodes wurden nicht umnumeriert: Der gespeicherte nächste freie Benutzercode "
    u"(524354) paßt nicht zu den vergebenen Benutzercodes. Die Benutzercodes bleiben, wie sie "
    u"sind."_s;

INSTANTIATE_TEST_SUITE_P(
    Counters, UserCodeRenumberingGuardTest,
    ::testing::Values(UnjudgedCounter{12, u"524354"_s, {}, kMendedTo67, {}, 67},
                      UnjudgedCounter{kStructureVersion, u"524354"_s, {}, kMendedTo67, {}, 67},
                      UnjudgedCounter{12, u"100001"_s, {}, {}, kBelowOne, 100001},
                      UnjudgedCounter{kStructureVersion, u"100001"_s, {}, {}, kBelowOne, 100001},
                      UnjudgedCounter{
                          kStructureVersion, u"67"_s, u"524354"_s, {}, kNotAllowed, 524354}));

TEST_F(StartupMaintenanceTest, AnotherWorkstationsRenumberingIsNotRepeated) {
  MakeDatabase({u"UPDATE ConfigTab SET Misc_NextUserCode = 100001"_s,
                u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
                u"Teacher) VALUES (100000, 'Kern', 'Eva', 0, 1, 1, 0)"_s});
  // After the open, this workstation's config set still holds the counter 100001.
  OpenProgramDatabase();
  // Meanwhile the other workstation renumbered; this one still holds the old counter.
  g_pDatabase->Execute(u"UPDATE UsersTab SET UserCode = 10000"_s);
  g_pDatabase->Execute(u"UPDATE ConfigTab SET Misc_NextUserCode = 10001"_s);
  // The code 10000 and the counter 10001 stay as they are: the stale 100001 held in memory does
  // not trigger a second lowering.
  RenumberUserCodes();
  EXPECT_EQ(ReadNumber(u"SELECT UserCode FROM UsersTab"_s), 10000);
  EXPECT_EQ(ReadNumber(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 10001);
}

} // namespace

/*
 * These tests step a print job through scripts of opcode and operand pairs. SetUp seeds users 7
 * and 8 and copies 9 and 10 of one title, then makes the job. Run hands the job a script and
 * returns the opcode of the first step that stops. Each later NextStep call goes on from there.
 * The tests read Script().Position(), the selected tables and PlaceholderValue to see which
 * records the steps have made current.
 */
#include "PrintJobTest.h"

#include "common/Clock.h"
#include "print/JobScriptRunner.h"
#include "print/PrintTables.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// These are placeholder numbers for PlaceholderValue, named after the values the tests expect from
// them.
enum : int { kSurname = 70, kMediaCode = 66, kPickListEntry = 133, kLoanDate = 109 };
enum : int { kGroupName = 129 };

class JobScriptTest : public PrintJobTest {
protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    // User 7 is surname Sieben and user 8 is Acht. The tests below tell them apart by the kSurname
    // placeholder.
    m_db.Insert(u"INSERT INTO UsersTab (UserID, UserCode, Surname, Name, Status, Permission, "
                u"Teacher, CardExemplar) VALUES (7, 100, 'Sieben', 'Sam', 1, 1, 0, 0), "
                u"(8, 101, 'Acht', 'Anna', 2, 1, 1, 0)"_s,
                {});
    const int32_t book = m_db.AddTitle(u"Momo"_s);
    m_db.Insert(u"INSERT INTO InvsTab (InvID, BookID, InvNumber, MCode, Lendable, Status) "
                u"VALUES (9, ?, 1, '-000009', 1, 1), (10, ?, 2, '-000010', 1, 1)"_s,
                {DbValue(book), DbValue(book)});
    m_job = NewJob(5);
  }

  // The script is kept in the fixture. It lives on after the braced temporaries that callers pass
  // are gone, for as long as later NextStep calls step through it.
  int16_t Run(const std::vector<JobScriptEntry>& script, const QStringList* texts = nullptr) {
    m_script = script;
    m_job->StartScript(m_script, texts);
    return m_job->NextStep();
  }

  std::unique_ptr<PrintJob> m_job;
  std::vector<JobScriptEntry> m_script;
};

TEST_F(JobScriptTest, AScriptOfOnlyTheEndEndsAtOnceOnEveryCall) {
  EXPECT_EQ(Run({{kOpEnd, -1}}), kOpEnd);
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
  // The position stays at 0, because an end entry never moves past itself.
  EXPECT_EQ(m_job->Script().Position(), 0);
}

TEST_F(JobScriptTest, InstructionsWithoutMeaningAreSkipped) {
  // Opcodes 19 and 25 stop nothing. The emit at index 3 stops with the position one past it, at 4.
  // The end at index 4 then stops without moving.
  EXPECT_EQ(Run({{kOpSelectUser, 7}, {19, -1}, {25, -1}, {kOpEmit, -1}, {kOpEnd, -1}}), kOpEmit);
  EXPECT_EQ(m_job->PlaceholderValue(kSurname), u"Sieben"_s);
  EXPECT_EQ(m_job->Script().Position(), 4);
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
  EXPECT_EQ(m_job->Script().Position(), 4);
}

TEST_F(JobScriptTest, AMediaCodeNumberHoldsForOneCard) {
  EXPECT_EQ(Run({{kOpSetMediaCodeNumber, 4711},
                 {kOpEmit, -1},
                 {kOpSelectCopy, 9},
                 {kOpEmit, -1},
                 {kOpEnd, -1}}),
            kOpEmit);
  EXPECT_EQ(m_job->Script().MediaCodeNumber(), 4711);
  // 4711 shows as a minus sign and six zero-padded digits, in the same form as the stored codes
  // such as '-000009'.
  EXPECT_EQ(m_job->PlaceholderValue(kMediaCode), u"-004711"_s);
  EXPECT_EQ(m_job->NextStep(), kOpEmit);
  // The number is reset to -1 after the one emit it served. From then on the selected copy's own
  // code shows.
  EXPECT_EQ(m_job->Script().MediaCodeNumber(), -1);
  EXPECT_EQ(m_job->PlaceholderValue(kMediaCode), u"-000009"_s);
}

TEST_F(JobScriptTest, ReturnsSinceADayWrittenAsDdMmYyyy) {
  for (const OleDate& returned :
       {OleDate(1999, 12, 30), OleDate(1999, 12, 31, 15), OleDate(2000, 1, 1, 9)}) {
    m_db.Insert(u"INSERT INTO ReturnsTab (InvID, UserID, Returned) VALUES (9, 7, ?)"_s,
                {DbValue(returned)});
  }
  struct Case {
    int32_t operand;
    int32_t returns;
  };
  // The operand packs a day, month and year as one number. 31121999 counts both returns from
  // 31.12.1999 (15:00) and 1.1.2000, but not the one from 30.12. 1012000 (the day's leading zero
  // is lost as an integer) counts only the one on 1.1.2000. A time of day later than midnight
  // still belongs to its day.
  for (const Case& c : {Case{31121999, 2}, Case{1012000, 1}}) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(Run({{kOpSelectUser, 7}, {kOpReturnsOfUserSince, c.operand}, {kOpEmit, -1}}),
              kOpEmit);
    EXPECT_EQ(m_job->Tables().returns.GetCount(), c.returns);
    EXPECT_TRUE(m_job->Tables().hasReturn);
  }
  EXPECT_EQ(JobScriptRunner::OperandDate(5012001), u"05.01.2001"_s);
}

TEST_F(JobScriptTest, EntryTextsAreTakenByIndexAndNothingOutsideTheTexts) {
  const QStringList texts = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
  // Operands are zero-based indexes, so 3 picks "d". Index 5 lies past the five texts and leaves
  // the entry empty instead of failing.
  EXPECT_EQ(Run({{kOpSetEntryText, 3}, {kOpEmit, -1}, {kOpSetEntryText, 5}, {kOpEmit, -1}}, &texts),
            kOpEmit);
  EXPECT_EQ(m_job->PlaceholderValue(kPickListEntry), u"d"_s);
  EXPECT_EQ(m_job->NextStep(), kOpEmit);
  EXPECT_EQ(m_job->PlaceholderValue(kPickListEntry), QString());
}

TEST_F(JobScriptTest, AScriptWithoutAnEndEndsAtTheEndOfItsEntries) {
  EXPECT_EQ(Run({{kOpSelectUser, 7}, {kOpEmit, -1}}), kOpEmit);
  // After the last entry the job keeps reporting kOpEnd, as if an end entry followed.
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
}

TEST_F(JobScriptTest, ScriptsLongerThanASixteenBitPositionRun) {
  // 100000 entries are more than a 16-bit position could count. The select at 70000 and the emit
  // at 99999 must both be reached.
  std::vector<JobScriptEntry> script(100000, JobScriptEntry{19, -1});
  script.back() = {kOpEmit, -1};
  script[70000] = {kOpSelectUser, 8};
  int steps = 0;
  m_job->SetProgressStep([&steps] { ++steps; });
  EXPECT_EQ(Run(script), kOpEmit);
  EXPECT_EQ(m_job->Script().Position(), 100000);
  // The progress callback runs once for each entry stepped over, 100000 times in all.
  EXPECT_EQ(steps, 100000);
  EXPECT_EQ(m_job->PlaceholderValue(kSurname), u"Acht"_s);
  EXPECT_EQ(m_job->NextStep(), kOpEnd);
}

TEST_F(JobScriptTest, ASelectThatFindsNothingLeavesNoRecordCurrent) {
  FixedClock clock(OleDate(2026, 3, 10));
  // User 8 gets one loan of copy 9 in group 4b and one loan of copy 10 without a group. Loan 999
  // does not exist.
  const int32_t group = m_db.Insert(u"INSERT INTO GroupsTab (Name, UserID) VALUES ('4b', 8)"_s, {});
  const int32_t groupLoan =
      m_db.Insert(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID) "
                  u"VALUES (9, 8, ?, ?, 0, ?)"_s,
                  {DbValue(OleDate(2026, 3, 1)), DbValue(OleDate(2026, 3, 20)), DbValue(group)});
  const int32_t singleLoan =
      m_db.Insert(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
                  u"VALUES (10, 8, ?, ?, 0)"_s,
                  {DbValue(OleDate(2026, 3, 2)), DbValue(OleDate(2026, 3, 20))});
  // A receipt whose second loan is a single one, and a loan deleted meanwhile.
  m_job = NewJob(5);
  const std::vector<JobScriptEntry> receipt = {{kOpSelectUser, 8},
                                               {kOpEmit, -1},
                                               {kOpSelectLoan, groupLoan},
                                               {kOpCopyOfLoan, -1},
                                               {kOpTitleOfCopy, -1},
                                               {kOpGroupOfLoan, -1},
                                               {kOpEmit, -1},
                                               {kOpSelectLoan, singleLoan},
                                               {kOpCopyOfLoan, -1},
                                               {kOpTitleOfCopy, -1},
                                               {kOpGroupOfLoan, -1},
                                               {kOpEmit, -1},
                                               {kOpSelectLoan, 999},
                                               {kOpCopyOfLoan, -1},
                                               {kOpEmit, -1},
                                               {kOpEnd, -1}};
  EXPECT_EQ(Run(receipt), kOpEmit);
  EXPECT_EQ(m_job->NextStep(), kOpEmit);
  // The second stop is the group loan. Its group and its lent date 1.3.2026 show.
  EXPECT_EQ(m_job->PlaceholderValue(kGroupName), u"4b"_s);
  EXPECT_EQ(m_job->PlaceholderValue(kLoanDate), u"01.03.2026"_s);
  EXPECT_EQ(m_job->NextStep(), kOpEmit);
  // The single loan clears the group name left over from the loan before. It shows its own date
  // and copy 10's code.
  EXPECT_EQ(m_job->PlaceholderValue(kGroupName), QString());
  EXPECT_EQ(m_job->PlaceholderValue(kLoanDate), u"02.03.2026"_s);
  EXPECT_EQ(m_job->PlaceholderValue(kMediaCode), u"-000010"_s);
  EXPECT_EQ(m_job->NextStep(), kOpEmit);
  // Selecting the missing loan 999 leaves no loan or copy current. Their placeholders are empty,
  // while the user selected earlier stays.
  EXPECT_EQ(m_job->PlaceholderValue(kLoanDate), QString());
  EXPECT_EQ(m_job->PlaceholderValue(kMediaCode), QString());
  EXPECT_EQ(m_job->PlaceholderValue(kSurname), u"Acht"_s);
}

} // namespace

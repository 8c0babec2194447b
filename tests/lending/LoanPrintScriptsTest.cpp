/*
 * Checks how loan print jobs are set up and scripted. LoanListPrintSetup and ReminderPrintSetup
 * map a category and a flag to a setup. WriteLoanListScript turns overview rows into a flat list
 * of opcode and operand entries. ReminderScriptWriter gathers rows by addressee and writes one
 * script per addressee, or none when nothing is overdue. Expected scripts are put together from
 * per-row helpers and compared as text, so a failure prints both sequences.
 */
#include "LoansOverviewTest.h"

#include "lending/LoanPrintScripts.h"
#include "print/JobScriptRunner.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using LoanScript = std::vector<JobScriptEntry>;
// Marks an entry that carries no operand; its text form is then the bare opcode.
constexpr int32_t kNoOperand = -1;

// Scripts compared entry by entry, with a readable difference.
QString LoanScriptText(const LoanScript& script) {
  // An entry with an operand prints as "(opcode,operand)", and one without prints as the opcode
  // alone. Entries are joined by single spaces.
  QStringList entries;
  for (const JobScriptEntry& entry : script)
    entries << (entry.operand == kNoOperand ? QString::number(entry.opcode)
                                            : u"(%1,%2)"_s.arg(entry.opcode).arg(entry.operand));
  return entries.join(u' ');
}

// Comparing the two std::string forms lets gtest print both scripts in full when they differ.
#define EXPECT_SCRIPT(actual, expected)                                                            \
  EXPECT_EQ(LoanScriptText(actual).toStdString(), LoanScriptText(expected).toStdString())

// Per row of categories 1 to 3: the loan, its borrower, copy, group and title.
LoanScript SingleLoanRow(int32_t lendId) {
  // Six entries per row: the loan select with its ID, then borrower, copy, group and title, then
  // the emit.
  return {{kOpSelectLoan, lendId},      {kOpUserOfLoan, kNoOperand},  {kOpCopyOfLoan, kNoOperand},
          {kOpGroupOfLoan, kNoOperand}, {kOpTitleOfCopy, kNoOperand}, {kOpEmit, kNoOperand}};
}
// A summary row names no borrower, and the group comes before the copy.
LoanScript SummaryLoanRow(int32_t lendId) {
  return {{kOpSelectLoan, lendId},
          {kOpGroupOfLoan, kNoOperand},
          {kOpCopyOfLoan, kNoOperand},
          {kOpTitleOfCopy, kNoOperand},
          {kOpEmit, kNoOperand}};
}
// A detail row, printed under a summary title, has borrower and copy but no title.
LoanScript DetailLoanRow(int32_t lendId) {
  return {{kOpSelectLoan, lendId},
          {kOpUserOfLoan, kNoOperand},
          {kOpCopyOfLoan, kNoOperand},
          {kOpEmit, kNoOperand}};
}
// Concatenates the parts in the order given.
LoanScript JoinedScript(std::initializer_list<LoanScript> parts) {
  LoanScript all;
  for (const LoanScript& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}
const LoanScript kEmitEntry = {{kOpEmit, kNoOperand}};
const LoanScript kBreakEntry = {{kOpBreak, kNoOperand}};
const LoanScript kEndEntry = {{kOpEnd, kNoOperand}};

} // namespace

TEST(LoanPrintSetupTest, ListAndRemindersAskForTheirLayoutKinds) {
  // The first field differs by list kind: 7 for single and group loans, 8 for the summary.
  // Reminders use 5 and 6 and set 2 in the second field. The last field repeats the flag passed
  // in.
  EXPECT_EQ(LoanListPrintSetup(kSingleLoans, true), (LoanPrintSetup{7, -1, QString(), true}));
  EXPECT_EQ(LoanListPrintSetup(kGroupLoans, false), (LoanPrintSetup{7, -1, QString(), false}));
  EXPECT_EQ(LoanListPrintSetup(kGroupSummary, false), (LoanPrintSetup{8, -1, QString(), false}));
  EXPECT_EQ(ReminderPrintSetup(kSingleAndGroupLoans, true),
            (LoanPrintSetup{5, 2, QString(), true}));
  EXPECT_EQ(ReminderPrintSetup(kGroupSummary, false), (LoanPrintSetup{6, 2, QString(), false}));
}

TEST_F(LoansOverviewTest, ListScriptsOfEachCategory) {
  // Adds loan 7 in group Deutsch 6b; it appears among the summary's details below.
  AddLoan(7, 481, 28, -9, kDeutsch6b);
  struct Case {
    const char* what;
    int16_t category;
    std::vector<int32_t> rows;
    int16_t weeks;
    bool detailList;
    LoanScript expected;
  };
  const std::vector<Case> cases = {
      {"single loans, in list order",
       kSingleLoans,
       {3, 1},
       0,
       false,
       JoinedScript({kEmitEntry, SingleLoanRow(3), SingleLoanRow(1), kEndEntry})},
      {"by borrower, the detail switch does not matter",
       kSingleAndGroupLoans,
       {4},
       0,
       true,
       JoinedScript({kEmitEntry, SingleLoanRow(4), kEndEntry})},
      {"summary without a detail list",
       kGroupSummary,
       {4, 6},
       0,
       false,
       JoinedScript({kEmitEntry, SummaryLoanRow(4), SummaryLoanRow(6), kEndEntry})},
      {"summary with the group's loans of each title",
       kGroupSummary,
       {4, 6},
       0,
       true,
       JoinedScript({kEmitEntry, SummaryLoanRow(4), DetailLoanRow(4), DetailLoanRow(5),
                     DetailLoanRow(7), kBreakEntry, SummaryLoanRow(6), DetailLoanRow(6),
                     kBreakEntry, kEndEntry})},
      {"the details follow the weeks",
       kGroupSummary,
       {4},
       1,
       true,
       JoinedScript({kEmitEntry, SummaryLoanRow(4), DetailLoanRow(4), DetailLoanRow(7), kBreakEntry,
                     kEndEntry})},
      {"no rows", kSingleLoans, {}, 0, false, JoinedScript({kEmitEntry, kEndEntry})},
  };
  // The callback counts rows, not entries. In the summary with details, two rows give two steps
  // even though detail rows are written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int steps = 0;
    EXPECT_SCRIPT(WriteLoanListScript(tables, c.category, c.rows, c.weeks, c.detailList,
                                      u" ORDER BY LendsTab.LendID"_s, [&] { ++steps; }),
                  c.expected);
    EXPECT_EQ(steps, static_cast<int>(c.rows.size()));
  }
}

TEST_F(LoansOverviewTest, DetailsSortedByLocationKeepACopyWithoutLocation) {
  // Copy 480 loses its location, so sorting the details by location name must still keep its loan.
  Exec(u"UPDATE InvsTab SET LocationID=NULL WHERE InvID=480"_s);
  const LoanScript script = WriteLoanListScript(tables, kGroupSummary, std::vector<int32_t>{4}, 0,
                                                true, u" ORDER BY LocationsTab.Name"_s);
  int details = 0;
  // Loan 5 must appear exactly once among the loan selects, as a detail row.
  for (const JobScriptEntry& entry : script)
    if (entry.opcode == kOpSelectLoan && entry.operand == 5) ++details;
  EXPECT_EQ(details, 1);
}

TEST_F(LoansOverviewTest, TenThousandRowsGiveEveryEntry) {
  // Row IDs run from 1 to 10,000.
  std::vector<int32_t> rows(10'000);
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<int32_t>(i + 1);
  const LoanScript script = WriteLoanListScript(tables, kSingleLoans, rows, 0, false, QString());
  // One leading emit, six entries per row and one end: 1 + 60,000 + 1 = 60,002.
  ASSERT_EQ(script.size(), 1u + 6u * rows.size() + 1u);
  // The last seven entries are the final row's six entries plus the end.
  EXPECT_SCRIPT(LoanScript(script.end() - 7, script.end()),
                JoinedScript({SingleLoanRow(10'000), kEndEntry}));
  EXPECT_SCRIPT(LoanScript(script.begin(), script.begin() + 7),
                JoinedScript({kEmitEntry, SingleLoanRow(1)}));
}

TEST_F(LoansOverviewTest, UserRemindersGoToEachBorrowerOnceWithAllHisLoans) {
  AddLoan(7, 236, 27, 10, -1);
  // Rows: two of user 43 (one overdue), user 27 (nothing overdue: a group loan and a single one
  // not yet due), user 9 (one day overdue, which a weeks filter of 1 would hide).
  ReminderScriptWriter writer(lends, books, kSingleAndGroupLoans,
                              std::vector<int32_t>{1, 5, 2, 7, 3});
  // Each addressee is listed once, in the order of its first row. Rows 1, 5, 2, 7 and 3 give 43,
  // 27, 9.
  EXPECT_EQ(writer.Addressees(), (std::vector<int32_t>{43, 27, 9}));
  const auto user43 = writer.Write(43);
  ASSERT_TRUE(user43.has_value());
  const LoanScript loan = {{kOpCopyOfLoan, kNoOperand},
                           {kOpTitleOfCopy, kNoOperand},
                           {kOpGroupOfLoan, kNoOperand},
                           {kOpEmit, kNoOperand}};
  // The script opens with the user's select and an emit. Each of the user's overdue loans then
  // gets a loan select followed by copy, title, group and emit, and an end closes the script.
  EXPECT_SCRIPT(*user43, JoinedScript({{{kOpSelectUser, 43}, {kOpEmit, kNoOperand}},
                                       {{kOpSelectLoan, 1}},
                                       loan,
                                       {{kOpSelectLoan, 2}},
                                       loan,
                                       kEndEntry}));
  // User 27 has no overdue loan, so no script is written.
  EXPECT_FALSE(writer.Write(27).has_value());
  const auto user9 = writer.Write(9);
  ASSERT_TRUE(user9.has_value());
  EXPECT_SCRIPT(
      *user9,
      JoinedScript(
          {{{kOpSelectUser, 9}, {kOpEmit, kNoOperand}}, {{kOpSelectLoan, 3}}, loan, kEndEntry}));
  // One addressee, user 27, got no reminder.
  EXPECT_EQ(writer.WithoutReminder(), 1);
}

TEST_F(LoansOverviewTest, GroupRemindersListOnlyLoansOverdueByADay) {
  AddLoan(7, 481, 28, -1, kDeutsch6b);
  AddLoan(8, 74 + 1, 29, 2, 2);
  // Rows of "Deutsch 6b" (twice), the group 2 whose only loan is not yet due, "Lese-AG".
  ReminderScriptWriter writer(lends, books, kGroupSummary, std::vector<int32_t>{4, 5, 8, 6});
  // Rows 4 and 5 both belong to Deutsch 6b, so the group is listed once.
  EXPECT_EQ(writer.Addressees(), (std::vector<int32_t>{kDeutsch6b, 2, kLeseAG}));
  const auto deutsch = writer.Write(kDeutsch6b);
  ASSERT_TRUE(deutsch.has_value());
  const LoanScript title = {
      {kOpCopyOfLoan, kNoOperand}, {kOpTitleOfCopy, kNoOperand}, {kOpEmit, kNoOperand}};
  const LoanScript borrower = {
      {kOpCopyOfLoan, kNoOperand}, {kOpUserOfLoan, kNoOperand}, {kOpEmit, kNoOperand}};
  // Loan 5 of the title is not yet due.
  EXPECT_SCRIPT(*deutsch, JoinedScript({{{kOpSelectGroup, kDeutsch6b}, {kOpEmit, kNoOperand}},
                                        {{kOpSelectLoan, 4}},
                                        title,
                                        {{kOpSelectLoan, 4}},
                                        borrower,
                                        {{kOpSelectLoan, 7}},
                                        borrower,
                                        kBreakEntry,
                                        kEndEntry}));
  // Group 2's only loan is not yet due, so no script is written.
  EXPECT_FALSE(writer.Write(2).has_value());
  EXPECT_TRUE(writer.Write(kLeseAG).has_value());
  EXPECT_EQ(writer.WithoutReminder(), 1);
}

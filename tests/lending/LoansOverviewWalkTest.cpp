/*
 * Checks LoansOverview's Walk and WalkBorrower on the fixture's six loans: which LendIDs each
 * category and weeks filter visits, the counts returned, and the cell texts read while a row's
 * records are current. Each walk calls the callback once per row, with the lends table positioned
 * on that row's loan.
 */
#include "LoansOverviewTest.h"

#include "common/Conversions.h"
#include "common/Currency.h"

#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One row of the table test: a label for SCOPED_TRACE, the filter, the LendIDs expected and the
// counts expected.
struct OverviewWalkCase {
  const char* what;
  int16_t category;
  int16_t weeks;
  std::set<int32_t> rows; // LendIDs of the rows
  LoanOverviewCounts counts;
};

} // namespace

TEST_F(LoansOverviewTest, EachCategoryAndWeeksFilterShowsItsLoansAndCounts) {
  // The weeks value counts whole weeks overdue. With 1, loan 2 (10 days) and loan 4 (20 days)
  // qualify but loan 3 (1 day) does not; with 3, 21 days are needed and none qualifies. Outside
  // the summary the counts match distinct borrowers, then loans: for example 5 and 6, because user
  // 43 holds loans 1 and 2.
  const std::vector<OverviewWalkCase> cases = {
      {"single, every open loan, also not yet due", kSingleLoans, 0, {1, 2, 3}, {2, 3}},
      {"single, due at least 7 days ago", kSingleLoans, 1, {2}, {1, 1}},
      {"single and group", kSingleAndGroupLoans, 0, {1, 2, 3, 4, 5, 6}, {5, 6}},
      {"single and group, one week", kSingleAndGroupLoans, 1, {2, 4}, {2, 2}},
      {"group loans", kGroupLoans, 0, {4, 5, 6}, {3, 3}},
      {"group loans, three weeks: none", kGroupLoans, 3, {}, {0, 0}},
      // One row per group and title; the counts ignore the weeks.
      {"summary", kGroupSummary, 0, {4, 6}, {2, 2}},
      {"summary, one week", kGroupSummary, 1, {4}, {2, 2}},
      {"summary, three weeks", kGroupSummary, 3, {}, {2, 2}},
  };
  LoansOverview overview(tables);
  for (const OverviewWalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> rows;
    const LoanOverviewCounts counts =
        overview.Walk(c.category, c.weeks, [&] { rows.push_back(lends.GetLendID()); });
    EXPECT_EQ(std::set<int32_t>(rows.begin(), rows.end()), c.rows);
    // The set comparison hides duplicates, so the sizes are compared as well.
    EXPECT_EQ(rows.size(), c.rows.size()) << "a loan listed twice";
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(LoansOverviewTest, ARowHasItsLoansRecordsCurrent) {
  LoansOverview overview(tables);
  QStringList cells;
  overview.Walk(kSingleAndGroupLoans, 1, [&] {
    if (lends.GetLendID() != 4) return;
    // While loan 4 is current, these six fields give title, inventory year/number, surname, group,
    // due day and fee, in the order expected below.
    for (const int16_t field : {3, 35, 70, 129, 110, 112})
      cells << overview.CellText(field);
  });
  const QString title = Text(u"SELECT Title FROM BooksTab, InvsTab WHERE "
                             u"BooksTab.BookID=InvsTab.BookID AND InvID=479"_s);
  const QString surname = Text(u"SELECT Surname FROM UsersTab WHERE UserID=26"_s);
  // A group loan costs no fee.
  EXPECT_EQ(cells, QStringList({title,
                                Text(u"SELECT InvYear || '/' || InvNumber FROM InvsTab "
                                     u"WHERE InvID=479"_s),
                                surname, u"Deutsch 6b"_s, u"25.08.2026"_s,
                                CurrencyToStr(Currency(), true)}));

  cells.clear();
  // With weeks 1 only loan 2 is listed, and as a single loan it has no group text in field 129.
  overview.Walk(kSingleLoans, 1,
                [&] { cells << overview.CellText(129) << overview.CellText(112); });
  // Due Friday 4.9.: six open days (Monday to Friday) up to yesterday, 0,50 and five times 0,10.
  EXPECT_EQ(cells, QStringList({QString(), CurrencyToStr(Currency::FromRaw(10'000), true)}));

  cells.clear();
  // The summary row of "Deutsch 6b" is reached through loan 4. Field 103 gives 2, counting loans 4
  // and 5 of the same title even though loan 5 is not yet due; field 130 gives the group leader's
  // surname and name.
  overview.Walk(kGroupSummary, 0, [&] {
    if (lends.GetLendID() == 4)
      cells << overview.CellText(129) << overview.CellText(103) << overview.CellText(130);
  });
  const QString leader =
      Text(u"SELECT Surname || ', ' || UsersTab.Name FROM UsersTab, GroupsTab WHERE "
           u"UsersTab.UserID=GroupsTab.UserID AND GroupID=3"_s);
  EXPECT_EQ(cells, QStringList({u"Deutsch 6b"_s, u"2"_s, leader}));
}

TEST_F(LoansOverviewTest, ABorrowerShowsEveryOpenLoanOfAnyKind) {
  // Loan 7 is a single loan due in 30 days, next to user 26's overdue group loan 4. Both show, and
  // the counts are 1 borrower and 2 loans.
  AddLoan(7, 236, 26, 30, -1);
  LoansOverview overview(tables);
  std::set<int32_t> rows;
  const LoanOverviewCounts counts =
      overview.WalkBorrower(26, [&] { rows.insert(lends.GetLendID()); });
  EXPECT_EQ(rows, std::set<int32_t>({4, 7}));
  EXPECT_EQ(counts, (LoanOverviewCounts{1, 2}));
}

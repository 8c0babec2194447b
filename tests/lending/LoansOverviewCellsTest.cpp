#include "LendingTest.h"

#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "lending/LoansOverview.h"
#include "support/GeneratedRows.h"

#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every column of the overview's lists of loans, and the group's name.
constexpr int16_t kLoanFields[] = {1,  2,  3,  4,  5,  6,  7,  8,  14,  35,  37,  66,  42, 43,
                                   46, 54, 55, 57, 70, 71, 72, 78, 109, 110, 111, 112, 129};

// The demo library, or the demo with a few thousand generated titles, copies and loans; the
// overview's table objects on it.
class LoansOverviewCellsTest : public LendingTest, public ::testing::WithParamInterface<int> {
protected:
  LoansOverviewCellsTest() {
    if (GetParam() > 0) AddGeneratedRows(library().db(), GetParam());
  }

  QStringList Cells(LoansOverview& overview) {
    QStringList cells{QString::number(lends.GetLendID())};
    for (const int16_t field : kLoanFields)
      cells << overview.CellText(field);
    return cells;
  }

  // The rows as the overview read them before it joined the loans to their copies, titles and
  // groups: a selection of the loans, and per loan a record set for its copy, one for its title
  // and a find of its group.
  std::vector<QStringList> RowsReadPerLoan(int16_t category, int16_t weeks) {
    LoansOverview overview(tables);
    std::vector<QStringList> rows;
    const int32_t userCount = users.Find(
        u"SELECT * FROM UsersTab WHERE UserID IN (SELECT DISTINCT UserID FROM LendsTab) ORDER BY "
        u"UserID"_s,
        4, -1);
    lends.SelectLends(-1, LoansOverview::LoanKindSelector(category), -1,
                      LoansOverview::OverdueDays(weeks),
                      u" ORDER BY LendsTab.UserID, LendsTab.LendID"_s);
    int32_t user = -1;
    for (int32_t i = 0; i < lends.GetCount(); ++i) {
      lends.SetPos(i);
      while ((user < 0 || users.GetUserID() < lends.GetUserID()) && user + 1 < userCount)
        users.SetPos(++user);
      if (user < 0 || users.GetUserID() != lends.GetUserID()) continue;
      overview.MakeLoanRecordsCurrent();
      rows.push_back(Cells(overview));
    }
    return rows;
  }
  std::vector<QStringList> BorrowerRowsReadPerLoan(int32_t userId) {
    LoansOverview overview(tables);
    std::vector<QStringList> rows;
    lends.SelectLends(userId, -2, -1, 0, QString());
    users.SelectByID(userId);
    for (int32_t i = 0; i < lends.GetCount(); ++i) {
      lends.SetPos(i);
      overview.MakeLoanRecordsCurrent();
      rows.push_back(Cells(overview));
    }
    return rows;
  }

  Lends lends{g_pDatabase};
  Users users{g_pDatabase};
  Books books{g_pDatabase};
  Groups groups{g_pDatabase};
  Invs invs{g_pDatabase};
  Media media{g_pDatabase};
  Returns returns{g_pDatabase};
  LendingTables tables{lends, users, books, groups, media, invs, returns};
};

// Each category and weeks filter, and a borrower's loans, show the same rows with the same cells in
// the same order as when every loan's records were read on their own.
TEST_P(LoansOverviewCellsTest, TheJoinedReadShowsWhatTheReadPerLoanShowed) {
  struct Walk {
    int16_t category;
    int16_t weeks;
  };
  for (const Walk walk : {Walk{kSingleLoans, 0}, Walk{kSingleAndGroupLoans, 0},
                          Walk{kSingleAndGroupLoans, 1}, Walk{kGroupLoans, 0}}) {
    SCOPED_TRACE(walk.category * 100 + walk.weeks);
    const std::vector<QStringList> expected = RowsReadPerLoan(walk.category, walk.weeks);
    // The demo has no loan overdue by a week.
    if (GetParam() > 0) {
      ASSERT_FALSE(expected.empty());
    }
    LoansOverview overview(tables);
    std::vector<QStringList> rows;
    overview.Walk(walk.category, walk.weeks, [&] { rows.push_back(Cells(overview)); });
    EXPECT_EQ(rows, expected);
  }
  const int32_t borrower = static_cast<int32_t>(
      Scalar(u"SELECT UserID FROM LendsTab GROUP BY UserID ORDER BY Count(*) DESC LIMIT 1"_s));
  const std::vector<QStringList> expected = BorrowerRowsReadPerLoan(borrower);
  LoansOverview overview(tables);
  std::vector<QStringList> rows;
  overview.WalkBorrower(borrower, [&] { rows.push_back(Cells(overview)); });
  EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(DemoAndGenerated, LoansOverviewCellsTest, ::testing::Values(0, 1000));

} // namespace

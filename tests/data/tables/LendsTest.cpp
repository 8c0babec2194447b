/*
 * Tests Lends, the loan table, on the shared LibraryTest fixture with a fixed clock, one title and
 * one user. A fee comes from the configured first fee, daily fee and open-weekday mask together
 * with the holiday periods; it counts open days from the due date up to the day before today.
 * SelectLends narrows loans by user, group code, title and minimum overdue days, then appends an
 * order text. Add, Edit and Delete write rows. Failed writes are shown through the fake platform's
 * messages, and each test queues the answers before the call.
 */
#include "data/tables/Lends.h"

#include "common/Clock.h"
#include "support/LibraryRows.h"

using namespace Qt::StringLiterals;

namespace {

// Tuesday, 14 May 2024.
const OleDate kToday(2024, 5, 14);

class LendsTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // With c.feeCents * 100 as the expected Currency part, 5000 is a first fee of 50 in the cases'
    // units and 1000 a daily fee of 10.
    SetConfig(u"Lend_FirstFee"_s, DbValue(Currency(0, 5000)));
    SetConfig(u"Lend_DailyFee"_s, DbValue(Currency(0, 1000)));
    m_book = AddTitle(u"Titel"_s);
    m_user = AddUser(4711, u"Meier"_s);
  }

  // Makes copies of the fixture's title; a locationId of -1 leaves the copy without a location.
  int32_t AddCopyOf(int32_t invNumber, int32_t locationId = -1) {
    return AddCopy(m_book, invNumber, true, 1, locationId);
  }
  // Visits each selected loan by position and collects its copy id.
  std::vector<int32_t> LoanCopies(Lends& lends) {
    std::vector<int32_t> copies;
    for (int32_t i = 0; i < lends.GetCount(); ++i) {
      lends.SetPos(i);
      copies.push_back(lends.GetInvID());
    }
    return copies;
  }

  FixedClock m_clock{OleDate(2024, 5, 14, 10, 30)};
  int32_t m_book = 0;
  int32_t m_user = 0;
};

struct Period {
  OleDate from;
  OleDate until;
};

// feeDays is the open-weekday mask stored as Lend_FeeDays, and feeCents is the expected fee in the
// units described at SetUp.
struct FeeCase {
  const char* name;
  OleDate due;
  int16_t feeDays;
  std::vector<Period> holidays;
  int64_t feeCents;
};

} // namespace

TEST_F(LendsTest, OverdueFeeCountsOpenDaysOutsideHolidays) {
  // The fee is the first fee + the daily fee * (open days - 1). A loan due the day before today
  // with all days open has one day, so 50. The Monday-only case finds two Mondays, so 50 + 10 =
  // 60. With mask 0, the four days before today give 50 + 3 * 10 = 80. A due date of today or
  // later gives 0.
  const FeeCase cases[] = {
      {"due today", kToday, 127, {}, 0},
      {"due tomorrow", OleDate(2024, 5, 15), 127, {}, 0},
      {"due yesterday", OleDate(2024, 5, 13), 127, {}, 50},
      // Saturday to Monday, open Monday to Friday: only Monday counts.
      {"closed weekend", OleDate(2024, 5, 11), 62, {}, 50},
      // Only Mondays open: 6 May and 13 May.
      {"only Monday", OleDate(2024, 5, 1), 2, {}, 60},
      {"all days in holidays",
       OleDate(2024, 5, 10),
       127,
       {{OleDate(2024, 5, 10), OleDate(2024, 5, 11)}, {OleDate(2024, 5, 12), OleDate(2024, 5, 13)}},
       0},
      {"one-day holiday on the due date",
       OleDate(2024, 5, 12),
       127,
       {{OleDate(2024, 5, 12), OleDate(2024, 5, 12)}},
       50},
      // 96 weekdays from 1 Jan to 13 May, less 2 + 5 + 10 + 1 holiday weekdays: 78 open days.
      {"several periods",
       OleDate(2024, 1, 1),
       62,
       {{OleDate(2023, 8, 1), OleDate(2023, 8, 10)},
        {OleDate(2023, 12, 23), OleDate(2024, 1, 2)},
        {OleDate(2024, 2, 12), OleDate(2024, 2, 16)},
        {OleDate(2024, 3, 25), OleDate(2024, 4, 5)},
        {OleDate(2024, 5, 1), OleDate(2024, 5, 1)},
        {OleDate(2024, 6, 1), OleDate(2024, 6, 30)}},
       50 + 77 * 10},
      // A stored mask without an open day counts every day.
      {"mask 0", OleDate(2024, 5, 10), 0, {}, 80},
  };
  // One loan is reused; each case rewrites only its due date, holidays and mask.
  const int32_t copy = AddCopyOf(1);
  const int32_t loan = AddLoan(copy, m_user, kToday);
  for (const FeeCase& c : cases) {
    // Removes the previous case's holidays before adding this case's periods.
    m_db.Execute(u"DELETE FROM HolidaysTab"_s);
    for (const Period& p : c.holidays)
      AddHoliday(p.from, p.until);
    SetConfig(u"Lend_FeeDays"_s, DbValue(c.feeDays));
    m_db.Execute(u"UPDATE LendsTab SET \"Return\"=?"_s, {DbValue(c.due)});
    Lends lends(&m_db);
    ASSERT_TRUE(lends.FindID(loan));
    EXPECT_EQ(lends.GetFee(), Currency(0, c.feeCents * 100)) << c.name;
  }
}

TEST_F(LendsTest, GroupLoansCostNothing) {
  // All days are open, so any cost comes only from the overdue days.
  SetConfig(u"Lend_FeeDays"_s, DbValue(int16_t{127}));
  // A group with id 0 is inserted directly, to check that group 0 also counts as a group loan.
  Insert(u"INSERT INTO GroupsTab (GroupID, Name, UserID) VALUES (0, 'Null', ?)"_s,
         {DbValue(m_user)});
  const int32_t group = AddGroup(u"5a"_s, m_user);
  AddLoan(AddCopyOf(1), m_user, OleDate(2024, 1, 2), group);
  AddLoan(AddCopyOf(2), m_user, OleDate(2024, 1, 2), 0);
  AddLoan(AddCopyOf(3), m_user, OleDate(2024, 1, 2));
  Lends lends(&m_db);
  // Group code -1 selects only loans that have a group: here the loans of group 5a and of group 0.
  lends.SelectLends(-1, -1, -1, 0, u" ORDER BY InvID"_s);
  ASSERT_EQ(lends.GetCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    lends.SetPos(i);
    EXPECT_EQ(lends.GetFee(), Currency());
  }
  // Code -3 selects only the loan without a group, and that loan does carry a fee.
  lends.SelectLends(-1, -3, -1, 0, {});
  ASSERT_EQ(lends.GetCount(), 1);
  EXPECT_GT(lends.GetFee(), Currency());
}

TEST_F(LendsTest, SelectLendsFiltersGroupsUsersTitlesAndOverdueDays) {
  const int32_t other = AddUser(4712, u"Abel"_s);
  const int32_t group = AddGroup(u"5a"_s, m_user);
  const int32_t single = AddCopyOf(1);
  const int32_t grouped = AddCopyOf(2);
  const int32_t otherTitle = AddCopy(AddTitle(u"Anderer"_s), 3);
  AddLoan(single, m_user, OleDate(2024, 5, 1));
  AddLoan(grouped, other, OleDate(2024, 5, 10), group);
  AddLoan(otherTitle, other, OleDate(2024, 5, 20));
  Lends lends(&m_db);

  // Code -2 applies no group filter. The user, title and overdue values -1 and 0 filter nothing
  // either, as the full list, including the loan not yet due, shows.
  lends.SelectLends(-1, -2, -1, -1, u" ORDER BY InvID"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{single, grouped, otherTitle}));
  lends.SelectLends(-1, -3, -1, 0, u" ORDER BY InvID"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{single, otherTitle}));
  lends.SelectLends(-1, -1, -1, 0, {});
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{grouped}));
  // A group id selects that group's loans, and m_book limits them to copies of the fixture's
  // title.
  lends.SelectLends(-1, group, m_book, 0, {});
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{grouped}));
  // The order text may name joined tables; descending inventory numbers put copy 2 before copy 1.
  lends.SelectLends(-1, -2, m_book, 0, u" ORDER BY InvsTab.InvNumber DESC"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{grouped, single}));
  // At least 4 days overdue: due on 10 May or before.
  lends.SelectLends(-1, -2, -1, 4, u" ORDER BY Return"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{single, grouped}));
  lends.SelectLends(-1, -2, -1, 5, {});
  // With 5 days, the loan due four days before today drops out; only the one due 13 days before
  // remains.
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{single}));
  // A user filter with an order that joins the users: the names are qualified.
  lends.SelectLends(other, -2, -1, 0, u" ORDER BY Surname, UsersTab.Name, LendsTab.InvID"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{grouped, otherTitle}));
  // With a user and a group together, only the other user's group loan matches both.
  lends.SelectLends(other, group, -1, 0, u" ORDER BY UsersTab.Group"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{grouped}));
  // SelectAllLends ignores every filter and lists all three loans.
  lends.SelectAllLends();
  EXPECT_EQ(lends.GetCount(), 3);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(LendsTest, SortedByLocationALoanOfACopyWithoutLocationStaysListed) {
  const int32_t shelf = AddLocation(u"Regal"_s);
  const int32_t placed = AddCopyOf(1, shelf);
  const int32_t unplaced = AddCopyOf(2);
  AddLoan(placed, m_user, kToday);
  AddLoan(unplaced, m_user, kToday);
  Lends lends(&m_db);
  // The copy without a location has no location name, yet its loan stays in the list; with that
  // NULL name it sorts before the shelf in ascending order.
  lends.SelectLends(-1, -2, -1, 0, u" ORDER BY LocationsTab.Name"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{unplaced, placed}));
  lends.SelectLends(m_user, -2, m_book, 0, u" ORDER BY LocationsTab.Name DESC"_s);
  EXPECT_EQ(LoanCopies(lends), (std::vector<int32_t>{placed, unplaced}));
}

TEST_F(LendsTest, AddEditAndDelete) {
  const int32_t first = AddCopyOf(1);
  const int32_t second = AddCopyOf(2);
  const int32_t group = AddGroup(u"5a"_s, m_user);
  const int32_t existing = AddLoan(first, m_user, kToday);
  Lends lends(&m_db);
  ASSERT_TRUE(lends.FindID(existing));

  // The new loan gets the given due date and -1 for no group.
  ASSERT_TRUE(lends.Add(m_user, second, OleDate(2024, 5, 28), -1));
  // The row that was current stays current.
  EXPECT_EQ(lends.GetLendID(), existing);
  Lends check(&m_db);
  ASSERT_TRUE(check.FindInv(second));
  EXPECT_EQ(check.GetGroupID(), -1);
  // The lent date is the fixed clock's day without its time of day, and GetReturnText formats the
  // due date as day.month.year.
  EXPECT_EQ(check.GetLent(), kToday);
  EXPECT_EQ(check.GetReturnText(), u"28.05.2024"_s);
  EXPECT_EQ(check.GetExtensions(), 0);

  // A later due date is an extension; an earlier or equal one is not.
  ASSERT_TRUE(check.Edit(OleDate(2024, 6, 4), group));
  EXPECT_EQ(check.GetExtensions(), 1);
  EXPECT_EQ(check.GetGroupID(), group);
  // Group -1 in Edit keeps the stored group, and the same due date is no extension.
  ASSERT_TRUE(check.Edit(OleDate(2024, 6, 4), -1));
  ASSERT_TRUE(check.Edit(OleDate(2024, 6, 1), -1));
  EXPECT_EQ(check.GetExtensions(), 1);
  EXPECT_EQ(check.GetGroupID(), group);
  // Group -2 removes the group.
  ASSERT_TRUE(check.Edit(OleDate(2024, 6, 1), -2));
  EXPECT_EQ(check.GetGroupID(), -1);

  ASSERT_TRUE(check.Delete());
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 1);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(LendsTest, AFailedLoanWriteIsReportedAndLeavesNoRow) {
  const int32_t copy = AddCopyOf(1);
  Lends lends(&m_db);
  // No such copy, no such group: the relations refuse both.
  m_platform.queueMessageAnswer(IDOK);
  // Copy 999 does not exist; the refused insert is reported once, and Add answers false.
  EXPECT_FALSE(lends.Add(m_user, 999, OleDate(2024, 5, 28), -1));
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(lends.Add(m_user, copy, OleDate(2024, 5, 28), 77));
  EXPECT_EQ(m_platform.messages().size(), 2u);
  // Neither failed Add left a row behind.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);

  ASSERT_TRUE(lends.Add(m_user, copy, OleDate(2024, 5, 28), -1));
  lends.SelectAllLends();
  m_platform.queueMessageAnswer(IDOK);
  // Group 77 does not exist, so Edit fails and shows a third message.
  EXPECT_FALSE(lends.Edit(OleDate(2024, 6, 4), 77));
  EXPECT_EQ(m_platform.messages().size(), 3u);
  // The failed Edit changed nothing: the later due date did not raise Extensions, and no group was
  // stored.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE GroupID IS NULL AND Extensions=0"_s), 1);
}

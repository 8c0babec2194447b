/*
 * Checks the Returns table: Add stores a snapshot of the loan, user and group, makes the new row
 * current and takes the return time from the clock. SelectReturns filters by user, group selector,
 * title and a since-day text, and appends the caller's ORDER BY text. The fixture's AddReturn
 * stores a fixed row. ReturnIds walks the current selection by position, so ids compare in
 * selection order.
 */
#include "data/tables/Returns.h"

#include "common/Clock.h"
#include "support/LibraryRows.h"

using namespace Qt::StringLiterals;

namespace {

class ReturnsTest : public LibraryTest {
protected:
  // Stores a return lent on 1 Feb 2004 and due on 15 Feb, with no extensions or penalty. A
  // negative groupId also gets an empty group name, so the row reads as one without a group.
  int32_t AddReturn(Returns& returns, int32_t invId, int32_t userId, int32_t groupId) {
    return returns.Add(invId, userId, OleDate(2004, 2, 1), OleDate(2004, 2, 15), 0, groupId,
                       Currency(), u"Eva Meier"_s, u"w"_s, 1990, u"5a"_s,
                       groupId < 0 ? QString() : u"Leseclub"_s);
  }
  // Moves the position from 0 to GetCount()-1 and collects each ReturnID, so the result keeps the
  // selection's order.
  std::vector<int32_t> ReturnIds(Returns& returns) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < returns.GetCount(); ++i) {
      returns.SetPos(i);
      ids.push_back(returns.GetReturnID());
    }
    return ids;
  }
};

} // namespace

TEST_F(ReturnsTest, AddStoresTheSnapshotAndMakesTheRowCurrent) {
  // The clock lives for the whole test, so the Returned time that Add stores is 1 Mar 2004 15:00,
  // not a date passed in.
  const FixedClock clock(OleDate(2004, 3, 1, 15, 0));
  Returns returns(&m_db);
  const int32_t id =
      returns.Add(12, 40000, OleDate(2004, 2, 1), OleDate(2004, 2, 15), 2, 33000, Currency(1, 5000),
                  u"Eva Meier  (5a-2)"_s, u"w"_s, 1990, u"5a"_s, u"Leseclub"_s);
  ASSERT_GT(id, 0);
  EXPECT_EQ(returns.GetReturnID(), id);
  EXPECT_EQ(returns.GetUserID(), 40000);
  EXPECT_EQ(returns.GetGroupID(), 33000);
  EXPECT_EQ(returns.GetInvID(), 12);
  EXPECT_EQ(returns.GetReturned(), OleDate(2004, 3, 1, 15, 0));
  EXPECT_EQ(returns.GetReturn(), OleDate(2004, 2, 15));
  EXPECT_EQ(returns.GetExtensions(), 2);
  EXPECT_EQ(returns.GetPenalty(), Currency(1, 5000));
  EXPECT_EQ(returns.GetUserName(), u"Eva Meier  (5a-2)"_s);
  EXPECT_EQ(returns.GetUserYOB(), 1990);
  EXPECT_EQ(returns.GetClassName(), u"5a"_s);
  EXPECT_EQ(returns.GetGroupName(), u"Leseclub"_s);

  // A name longer than its column still leaves the history row.
  const int32_t longName = returns.Add(13, 1, OleDate(2004, 2, 1), OleDate(2004, 2, 15), 0, -1,
                                       Currency(), QString(150, u'x'), u"wm"_s, -1, {}, {});
  ASSERT_GT(longName, id);
  // The 150-character name comes back cut to 100 characters, and no message is shown.
  EXPECT_EQ(returns.GetUserName().size(), 100);
  EXPECT_EQ(returns.GetGroupID(), -1);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(ReturnsTest, SelectReturnsSinceADayIncludesThatDay) {
  Returns returns(&m_db);
  // Each call makes its own clock that ends with the call, so each return gets exactly the time
  // passed in.
  const auto returnedAt = [&](const OleDate& when) {
    const FixedClock clock(when);
    return AddReturn(returns, 1, 4, -1);
  };
  returnedAt(OleDate(2004, 2, 29, 23, 59));
  const int32_t sameDay = returnedAt(OleDate(2004, 3, 1, 15, 0));
  const int32_t later = returnedAt(OleDate(2004, 3, 2, 8, 0));
  // The since text 01.03.2004 takes the rows of 1 and 2 March and leaves out 29 Feb 23:59, so the
  // day counts from its start. A group selector of -2 sets no group limit.
  returns.SelectReturns(4, -2, -1, u"01.03.2004"_s, u" ORDER BY Returned"_s);
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{sameDay, later}));
  // User 5 has no returns, so an empty since text and order still give no rows.
  returns.SelectReturns(5, -2, -1, {}, {});
  EXPECT_EQ(returns.GetCount(), 0);
  returns.SelectAll();
  EXPECT_EQ(returns.GetCount(), 3);
}

TEST_F(ReturnsTest, GroupSelectorsTitlesAndLocationOrder) {
  const int32_t book = AddTitle(u"Titel"_s);
  const int32_t shelf = AddLocation(u"Regal"_s);
  const int32_t placed = AddCopy(book, 1, true, 1, shelf);
  const int32_t unplaced = AddCopy(book, 2);
  const int32_t user = AddUser(47, u"Meier"_s);
  Returns returns(&m_db);
  const int32_t single = AddReturn(returns, placed, user, -1);
  const int32_t grouped = AddReturn(returns, unplaced, user, 3);
  const int32_t gone = AddReturn(returns, 999, 888, 4); // copy and user deleted since

  // Group selector -3 keeps only rows without a group (single). -1 keeps rows with any group
  // (grouped, gone). A group ID keeps only that group.
  returns.SelectReturns(-1, -3, -1, {}, {});
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{single}));
  returns.SelectReturns(-1, -1, -1, {}, u" ORDER BY ReturnID"_s);
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{grouped, gone}));
  returns.SelectReturns(-1, 3, -1, {}, {});
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{grouped}));
  // Limited to the title, gone drops out because copy 999 does not exist. Descending inventory
  // number puts grouped ahead of single.
  returns.SelectReturns(user, -2, book, {}, u" ORDER BY InvsTab.InvNumber DESC"_s);
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{grouped, single}));

  // Sorted by location or name, rows without a location, copy or user stay in the list.
  returns.SelectReturns(-1, -2, -1, {}, u" ORDER BY LocationsTab.Name, ReturnsTab.ReturnID"_s);
  // grouped and gone have no location and sort ahead of the shelf, with ReturnID breaking the tie.
  // All three rows stay.
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{grouped, gone, single}));
  returns.SelectReturns(user, -2, -1, {}, u" ORDER BY Surname, ReturnsTab.ReturnID"_s);
  // Both rows belong to the same user, so ReturnID alone orders them.
  EXPECT_EQ(ReturnIds(returns), (std::vector<int32_t>{single, grouped}));
  returns.SelectReturns(-1, -2, -1, {}, u" ORDER BY Surname, ReturnsTab.ReturnID"_s);
  // gone has no user row, yet it still counts among the three.
  EXPECT_EQ(returns.GetCount(), 3);
  EXPECT_TRUE(m_platform.messages().empty());
}

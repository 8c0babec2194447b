/*
 * Tests the filter and sort choices of CardQueueSelection against an in-memory database whose
 * print queue holds three users on layout 5 and three copies on layout 3. SetUp fills the tables
 * and queues the entries through a Print object. Selected opens a fresh Print on the same database
 * and lets Select narrow and order it by a clause. It then reads the record IDs position by
 * position, up to the returned count. The user filters are checked by their names and the users
 * they keep, and the sort choices by the order each one produces.
 */
#include "print/CardQueueSelection.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/Print.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class CardQueueSelectionTest : public ::testing::Test {
protected:
  // Users 1 (reader, class "7'b"), 2 (lender, group leader, class "7'b"), 3 (reader, "8a") and
  // 4 (class "9c", not queued) with user-card layout 5; copies 10 (Regal B, M2), 11 (Regal A,
  // M1) and 12 (no location, M0) with label layout 3.
  void SetUp() override {
    // Each test gets its own empty in-memory database, so the rows below are all there is.
    m_db.Open(u":memory:"_s);
    // The schema has to exist before any INSERT can run.
    CreateSchema(m_db);
    for (const QString& sql : {
             // The doubled quote is SQL's escape, so user 1's class is stored as 7'b and the class
             // filter built from it has to carry a quote.
             u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status, Teacher, [Group]) "
             u"VALUES (1, 1, 'C', 1, 0, '7''b')"_s,
             u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status, Teacher, [Group]) "
             u"VALUES (2, 2, 'B', 2, 1, '7''b')"_s,
             u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status, Teacher, [Group]) "
             u"VALUES (3, 3, 'A', 1, 0, '8a')"_s,
             u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status, Teacher, [Group]) "
             u"VALUES (4, 4, 'D', 1, 0, '9c')"_s,
             u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch')"_s,
             u"INSERT INTO BooksTab (BookID, MediumID, Title) VALUES (1, 1, 'T')"_s,
             u"INSERT INTO LocationsTab (LocationID, Name) VALUES (2, 'Regal B')"_s,
             u"INSERT INTO LocationsTab (LocationID, Name) VALUES (3, 'Regal A')"_s,
             u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark, LocationID) "
             u"VALUES (10, 'a', 1, 10, 'M2', 2)"_s,
             u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark, LocationID) "
             u"VALUES (11, 'b', 1, 11, 'M1', 3)"_s,
             u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark) "
             u"VALUES (12, 'c', 1, 12, 'M0')"_s,
             u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (3, 0, 'E', 0)"_s,
             u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (5, 2, 'A', 0)"_s,
         })
      m_db.Execute(sql);
    // The queue holds a record ID together with a layout ID, so users and copies sit side by side,
    // told apart only by the layout they were added with.
    Print queue(&m_db);
    // User 4 is never queued, which is why no filter for class 9c appears below.
    for (int32_t user : {1, 2, 3})
      queue.Add(user, 5);
    for (int32_t copy : {10, 11, 12})
      queue.Add(copy, 3);
  }

  // Returns the queued record IDs in the order Select leaves them, so a test can compare both
  // membership and order.
  std::vector<int32_t> Selected(CardKind kind, int32_t layout, const QString& condition,
                                const QString& order) {
    // A fresh Print object per call keeps one selection from narrowing the next.
    Print queue(&m_db);
    std::vector<int32_t> ids;
    // The returned count bounds the loop. Positions past it are not read.
    const int32_t count = CardQueueSelection::Select(queue, kind, layout, condition, order);
    for (int32_t i = 0; i < count; ++i) {
      // The position has to be set before GetRecordID reads the entry there.
      queue.SetPos(i);
      ids.push_back(queue.GetRecordID());
    }
    return ids;
  }

  // Collects the messages the code under test raises. The first test expects none.
  FakePlatform m_platform;
  Database m_db;
};

TEST_F(CardQueueSelectionTest, TheUserFiltersKeepOnlyEntriesWithPendingPrints) {
  std::vector<QString> names;
  std::vector<std::vector<int32_t>> users;
  // Asks for the filters of layout 5, the users' layout. Each filter carries a display name and a
  // clause for Select.
  for (const CardQueueChoice& filter : CardQueueSelection::UserFilters(&m_db, 5)) {
    names.push_back(filter.name);
    // A fixed ORDER BY UserID makes each filter's result comparable, whatever the filter keeps.
    users.push_back(Selected(CardKind::UserCards, 5, filter.clause, u" ORDER BY UserID"_s));
  }
  // Only values found among queued users become choices: classes 7'b and 8a, but not 9c of the
  // unqueued user 4.
  EXPECT_EQ(names, (std::vector<QString>{u"Alle"_s, u"Status: Leser"_s, u"Status: Verleiher"_s,
                                         u"Eigenschaft: Gruppenleiter"_s,
                                         u"Eigenschaft: kein Gruppenleiter"_s, u"Klasse: 7'b"_s,
                                         u"Klasse: 8a"_s}));
  // Traced from SetUp: Status 1 keeps users 1 and 3, Status 2 keeps user 2, Teacher 1 keeps user 2
  // and Teacher 0 keeps users 1 and 3.
  EXPECT_EQ(users,
            (std::vector<std::vector<int32_t>>{{1, 2, 3}, {1, 3}, {2}, {2}, {1, 3}, {1, 2}, {3}}));

  // With nothing queued only "Alle" stays.
  EXPECT_EQ(CardQueueSelection::UserFilters(&m_db, 3).size(), 1u);
  // None of the filter queries above may have raised a message through the platform.
  EXPECT_TRUE(m_platform.messages().empty());
}

// Each sort clause, given no condition, must return the whole queue of its kind, only reordered.
TEST_F(CardQueueSelectionTest, EverySortChoiceSelectsTheWholeQueue) {
  const struct {
    CardKind kind;
    int32_t layout;
    std::vector<std::vector<int32_t>> orders;
  } cases[] = {
      {CardKind::Labels,
       3,
       {{10, 11, 12}, {10, 11, 12}, {12, 11, 10}, {12, 11, 10}, {12, 11, 10}, {10, 11, 12}}},
      {CardKind::UserCards, 5, {{3, 2, 1}, {2, 1, 3}}},
  };
  // The copies' shelf marks (M2, M1, M0) and locations (Regal B, Regal A, none) run against their
  // IDs 10, 11, 12, so sorting by either reverses the ID order.
  for (const auto& c : cases) {
    // For user cards, {3, 2, 1} matches the surnames A, B, C, and {2, 1, 3} matches class first,
    // then surname.
    const std::vector<CardQueueChoice> sorts = CardQueueSelection::SortChoices(c.kind);
    // The expected table has to have exactly one order per offered choice, or the loop below would
    // pair them wrongly.
    ASSERT_EQ(sorts.size(), c.orders.size());
    for (size_t i = 0; i < sorts.size(); ++i) {
      // Names the choice in a failure message, since all of them run in one test.
      SCOPED_TRACE(sorts[i].name.toStdString());
      // An empty condition leaves every queued entry of the layout in the result.
      EXPECT_EQ(Selected(c.kind, c.layout, QString(), sorts[i].clause), c.orders[i]);
    }
  }
  // Nothing of this kind is queued, so only the number of choices is checked.
  EXPECT_EQ(CardQueueSelection::SortChoices(CardKind::CatalogueCards).size(), 2u);
}

} // namespace

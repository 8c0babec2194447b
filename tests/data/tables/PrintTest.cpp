/*
 * Tests Print, the queue of records waiting to print with a layout, on an in-memory database with
 * copies, titles, users and layouts. Select builds a statement from a record id, layout id, kind,
 * condition and order. The kind decides which table is joined on RecordID, and GetSelectionSQL
 * returns the text built. The joins drop queued ids without a matching row, and a failed Select
 * shows a message and leaves no current row.
 */
#include "data/tables/Print.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class PrintTest : public ::testing::Test {
protected:
  // Copies 10 (Regal B, M2), 11 (Regal A, M1) and 12 (no location, M0) queued with label layout 3,
  // as is copy 99 that no longer exists; titles 1 (Zuse) and 2 (Adler) with card layout 4;
  // users 5 (teacher) and 6 with user-card layout 5.
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    for (
        const QString& sql : {
            u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch')"_s,
            u"INSERT INTO BooksTab (BookID, MediumID, Title, SearchAuthor) VALUES (1, 1, 'T', 'Zuse')"_s,
            u"INSERT INTO BooksTab (BookID, MediumID, Title, SearchAuthor) VALUES (2, 1, 'T', 'Adler')"_s,
            u"INSERT INTO LocationsTab (LocationID, Name) VALUES (2, 'Regal B')"_s,
            u"INSERT INTO LocationsTab (LocationID, Name) VALUES (3, 'Regal A')"_s,
            u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark, LocationID) "
            u"VALUES (10, 'a', 1, 10, 'M2', 2)"_s,
            u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark, LocationID) "
            u"VALUES (11, 'b', 1, 11, 'M1', 3)"_s,
            u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark) VALUES (12, 'c', 2, 12, 'M0')"_s,
            u"INSERT INTO UsersTab (UserID, UserCode, Surname, Teacher) VALUES (5, 5, 'B', 1)"_s,
            u"INSERT INTO UsersTab (UserID, UserCode, Surname, Teacher) VALUES (6, 6, 'A', 0)"_s,
            u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (3, 8, 'Etikett', 0)"_s,
            u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (4, 14, 'Karte', 0)"_s,
            u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (5, 4, 'Ausweis', 0)"_s,
        })
      m_db.Execute(sql);
    // A separate Print fills the queue, and each test creates its own to read it. Copy 99 is
    // queued without any row in InvsTab.
    Print queue(&m_db);
    for (const auto& [record, layout] : std::vector<std::pair<int32_t, int32_t>>{
             {10, 3}, {11, 3}, {12, 3}, {99, 3}, {1, 4}, {2, 4}, {5, 5}, {6, 5}})
      queue.Add(record, layout);
  }

  // Visits each selected row by position and returns its RecordID.
  static std::vector<int32_t> RecordIds(Print& print) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < print.GetCount(); ++i) {
      print.SetPos(i);
      ids.push_back(print.GetRecordID());
    }
    return ids;
  }

  FakePlatform m_platform;
  Database m_db;
};

// One Select call with its arguments, the exact statement text expected from GetSelectionSQL, and
// the RecordIDs expected in order.
struct SelectCase {
  int32_t recordId;
  int32_t layoutId;
  int16_t kind;
  QString condition;
  QString order;
  QString sql;
  std::vector<int32_t> records;
};

TEST_F(PrintTest, SelectBuildsTheStatementOfEachKind) {
  // Kind -1 queries PrintTab alone; kind 8 joins InvsTab, kind 14 BooksTab and kind 4 UsersTab,
  // each on RecordID. A LocationsTab name in the order adds a LEFT JOIN of locations. Layout -1
  // leaves out the layout filter, and a condition is appended with AND.
  const SelectCase cases[] = {
      {12,
       3,
       -1,
       {},
       {},
       u"SELECT * FROM PrintTab WHERE PrintTab.RecordID=12 AND PrintTab.LayoutID=3"_s,
       {12}},
      {-1,
       3,
       8,
       {},
       u" ORDER BY Mark"_s,
       u"SELECT PrintTab.* FROM PrintTab, InvsTab WHERE InvsTab.InvID=PrintTab.RecordID AND "
       u"PrintTab.LayoutID=3 ORDER BY Mark"_s,
       {12, 11, 10}},
      {-1,
       3,
       8,
       {},
       u" ORDER BY LocationsTab.Name, Mark"_s,
       u"SELECT PrintTab.* FROM PrintTab, InvsTab LEFT JOIN LocationsTab ON "
       u"LocationsTab.LocationID=InvsTab.LocationID "
       u"WHERE InvsTab.InvID=PrintTab.RecordID AND PrintTab.LayoutID=3 ORDER BY LocationsTab.Name, Mark"_s,
       {12, 11, 10}},
      {-1,
       -1,
       8,
       u"LocationsTab.Name='Regal B'"_s,
       u" ORDER BY LocationsTab.Name"_s,
       u"SELECT PrintTab.* FROM PrintTab, InvsTab LEFT JOIN LocationsTab ON "
       u"LocationsTab.LocationID=InvsTab.LocationID "
       u"WHERE InvsTab.InvID=PrintTab.RecordID AND LocationsTab.Name='Regal B' ORDER BY LocationsTab.Name"_s,
       {10}},
      {-1,
       4,
       14,
       {},
       u" ORDER BY SearchAuthor, SearchTitle"_s,
       u"SELECT PrintTab.* FROM PrintTab, BooksTab WHERE BooksTab.BookID=PrintTab.RecordID AND "
       u"PrintTab.LayoutID=4 ORDER BY SearchAuthor, SearchTitle"_s,
       {2, 1}},
      {-1,
       -1,
       4,
       u"UsersTab.Teacher=True"_s,
       u" ORDER BY Group, Surname, UsersTab.Name"_s,
       u"SELECT PrintTab.* FROM PrintTab, UsersTab WHERE UsersTab.UserID=PrintTab.RecordID AND "
       u"UsersTab.Teacher=True ORDER BY Group, Surname, UsersTab.Name"_s,
       {5}},
      {-1,
       -1,
       4,
       {},
       u" ORDER BY Surname"_s,
       u"SELECT PrintTab.* FROM PrintTab, UsersTab WHERE UsersTab.UserID=PrintTab.RecordID ORDER BY Surname"_s,
       {6, 5}},
  };
  Print print(&m_db);
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    // Select answers the number of rows found, the same count that RecordIds then walks.
    EXPECT_EQ(print.Select(c.recordId, c.layoutId, c.kind, c.condition, c.order),
              static_cast<int32_t>(c.records.size()));
    EXPECT_EQ(print.GetSelectionSQL(), c.sql);
    // Copy 99 never appears: the join with InvsTab finds no row for it. Sorted by location name,
    // copy 12 without a location comes first, then Regal A (11), then Regal B (10); by Mark, M0 to
    // M2 give the same order.
    EXPECT_EQ(RecordIds(print), c.records);
  }
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(PrintTest, AFailedSelectIsShownAndLeavesNoRow) {
  Print print(&m_db);
  m_platform.queueMessageAnswer(IDOK);
  // With no record, layout or kind the query fails, the message gets the queued IDOK, and Select
  // answers -1.
  EXPECT_EQ(print.Select(-1, -1, -1, {}, {}), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  // After the failure there is no current row, so GetRecordID gives -1.
  EXPECT_EQ(print.GetRecordID(), -1);

  // The same Print works again: layout 5 holds the two user cards.
  EXPECT_EQ(print.Select(-1, 5, -1, {}, {}), 2);
}

TEST_F(PrintTest, AddAndDeleteChangeTheQueue) {
  Print print(&m_db);
  // Queues user 6 with card layout 4 as well, besides its user card under layout 5.
  print.Add(6, 4);
  ASSERT_EQ(print.Select(6, 4, -1, {}, {}), 1);
  // Delete removes only the current entry.
  print.Delete();
  EXPECT_EQ(print.Select(6, -1, -1, {}, {}), 1); // the user card stays queued
  // Count covers the whole queue: the 8 entries from SetUp, plus one added and minus one deleted.
  EXPECT_EQ(print.Count(), 8);
}

} // namespace

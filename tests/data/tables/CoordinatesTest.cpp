/*
 * Checks Coordinates, the marks placed in locations. SelectLocations turns a comma-separated text
 * of location ids into a selection, SelectLocation followed by Add places a mark in one location,
 * and DeleteAll removes exactly the selected marks. The fixture holds two marks in location 3 and
 * one each in locations 4 and 9.
 */
#include "data/tables/Coordinates.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

class CoordinatesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO LocationsTab (LocationID, Name) VALUES (3, 'Raum 3'), (4, 'Raum 4'), (9, 'Raum 9')"_s);
    m_db.Execute(u"INSERT INTO CoordinatesTab (LocationID, XPos, YPos) "
                 u"VALUES (3, 10, 11), (3, 12, 13), (4, 20, 21), (9, 90, 91)"_s);
  }

  // The locations of the selection's marks.
  static std::multiset<int32_t> Locations(Coordinates& marks) {
    // Walks the selection by position; a multiset ignores the order of the rows yet still counts
    // the two marks of location 3 twice.
    std::multiset<int32_t> ids;
    for (int32_t i = 0; i < marks.GetCount(); ++i) {
      marks.SetPos(i);
      ids.insert(marks.GetLocationID());
    }
    return ids;
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(CoordinatesTest, SelectLocationsReadsTheListAsNumbers) {
  Coordinates marks(&m_db);
  // An empty list selects nothing, and a space after the comma makes no difference.
  const struct {
    QString list;
    std::multiset<int32_t> expected;
  } cases[] = {
      {u""_s, {}},
      {u"3, 4"_s, {3, 3, 4}},
      {u"3,4"_s, {3, 3, 4}},
      {u"9"_s, {9}},
      // A part that is no number names no location; it never reaches the statement.
      {u"3, 4) OR (1=1"_s, {3, 3}},
  };
  for (const auto& c : cases) {
    marks.SelectLocations(c.list);
    EXPECT_EQ(Locations(marks), c.expected) << c.list.toStdString();
  }
  // None of the lists, the one with a non-numeric part included, raised a message.
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(CoordinatesTest, MarksAreAddedToTheSelectedLocationAndDeletedWithTheSelection) {
  Coordinates marks(&m_db);
  marks.SelectLocation(4);
  marks.Add(30, 31);
  // Selecting the location again reads the new mark back, and the test expects it after the
  // fixture's mark, at position 1.
  marks.SelectLocation(4);
  ASSERT_EQ(marks.GetCount(), 2);
  marks.SetPos(1);
  EXPECT_EQ(marks.GetXPos(), 30);
  EXPECT_EQ(marks.GetYPos(), 31);

  marks.SelectLocations(u"3,4"_s);
  marks.DeleteAll();
  EXPECT_EQ(marks.GetCount(), 0);
  // A second DeleteAll on the now empty selection removes nothing and shows no message, so only
  // location 9's mark is left in the table.
  marks.DeleteAll();
  EXPECT_EQ(marks.Count(), 1);
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace

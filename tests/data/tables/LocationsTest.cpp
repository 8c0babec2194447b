/*
 * Tests Locations, the named places, together with a LocTree over the same database. GetPath walks
 * the tree's fathers from the current location up to just below the root and joins the names with
 * slashes. FindChildID looks a name up among the children of one father. Name and prefix searches
 * move the current row; Add returns the new id and Edit renames the current row. Two locations
 * share the name Regal A under different fathers, and the child lookups tell them apart.
 */
#include "data/tables/Locations.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/LocTree.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The root "Standorte" (1) with Haus (2) > Raum 1 (3) > Regal A (4), and Keller (5) > Regal A (6).
class LocationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO LocationsTab (LocationID, Name) "
        u"VALUES (2, 'Haus'), (3, 'Raum 1'), (4, 'Regal A'), (5, 'Keller'), (6, 'Regal A')"_s);
    m_db.Execute(
        u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (2, 1), (3, 2), (4, 3), (5, 1), (6, 5)"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(LocationsTest, PathsRunFromBelowTheRootDownToTheLocation) {
  LocTree tree(&m_db);
  Locations locations(&m_db, &tree);
  const struct {
    int32_t id;
    QString path;
  } cases[] = {
      {1, u"Standorte"_s},
      {2, u"Haus"_s},
      {3, u"Haus/Raum 1"_s},
      {4, u"Haus/Raum 1/Regal A"_s},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(locations.FindID(c.id));
    // The root alone gives its own name, and GetPath leaves the location it started from current.
    EXPECT_EQ(locations.GetPath(), c.path) << c.id;
    EXPECT_EQ(locations.GetLocationID(), c.id);
  }
}

TEST_F(LocationsTest, ACycleOfFathersEndsThePath) {
  // Makes Regal A (4) the father of Haus (2), closing a cycle of 2, 3 and 4 that never reaches the
  // root.
  m_db.Execute(u"UPDATE LocTreeTab SET FatherID=4 WHERE LocationID=2"_s);
  LocTree tree(&m_db);
  Locations locations(&m_db, &tree);
  ASSERT_TRUE(locations.FindID(4));
  const QString path = locations.GetPath();
  EXPECT_TRUE(path.endsWith(u"Haus/Raum 1/Regal A"_s)) << path.toStdString();
  // At most one name per row of the tree.
  EXPECT_LE(path.count(u'/'), tree.GetCount());
  // The bounded walk still leaves the location it started from current.
  EXPECT_EQ(locations.GetLocationID(), 4);
}

TEST_F(LocationsTest, FindChildIdLooksOnlyBelowTheGivenFather) {
  LocTree tree(&m_db);
  Locations locations(&m_db, &tree);
  // Case is ignored, but only children of the given father count: Regal A below Raum 1 is 4, below
  // Keller it is 6, and below Haus there is none.
  EXPECT_EQ(locations.FindChildID(u"regal a"_s, 3), 4);
  EXPECT_EQ(locations.FindChildID(u"Regal A"_s, 5), 6);
  EXPECT_EQ(locations.FindChildID(u"Regal A"_s, 2), -1);
  EXPECT_EQ(locations.FindChildID(u"O'Neill"_s, 2), -1);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(LocationsTest, NamesArePrefixesAndQuotesAreText) {
  LocTree tree(&m_db);
  Locations locations(&m_db, &tree);
  ASSERT_TRUE(locations.FindPrefix(u"Reg"_s));
  EXPECT_EQ(locations.GetLocationID(), 4);
  ASSERT_TRUE(locations.FindNextPrefix(u"Reg"_s));
  EXPECT_EQ(locations.GetLocationID(), 6);
  // After the second Regal A, no further name starts with Reg.
  EXPECT_FALSE(locations.FindNextPrefix(u"Reg"_s));
  ASSERT_TRUE(locations.FindName(u"Regal A"_s));
  ASSERT_TRUE(locations.FindNextName(u"Regal A"_s));
  EXPECT_EQ(locations.GetLocationID(), 6);

  const int32_t id = locations.Add(u"Lehrer's Zimmer"_s);
  // Six rows exist, so the new location gets id 7.
  EXPECT_EQ(id, 7);
  // Hangs it below Haus, which the path that follows shows.
  tree.Add(id, 2);
  ASSERT_TRUE(locations.FindName(u"Lehrer's Zimmer"_s));
  EXPECT_EQ(locations.GetPath(), u"Haus/Lehrer's Zimmer"_s);
  EXPECT_EQ(locations.FindChildID(u"Lehrer's Zimmer"_s, 2), id);
  locations.Edit(u"Lehrerzimmer"_s);
  EXPECT_EQ(locations.GetName(), u"Lehrerzimmer"_s);
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace

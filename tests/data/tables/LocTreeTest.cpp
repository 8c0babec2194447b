/*
 * Checks LocTree, which holds the fathers of locations, on an in-memory database whose schema
 * already holds the root row with id 1. FindRoot relies on that row, and the empty-tree test
 * removes it. FindFirstChild and FindNextChild walk a father's children one after another, and
 * Edit gives the current row a new father.
 */
#include "data/tables/LocTree.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LocTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO LocationsTab (LocationID, Name) VALUES (2, 'Raum A'), (3, 'Regal 1'), (4, 'Raum B')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(LocTreeTest, RootAndChildrenOfTheLocationTree) {
  LocTree tree(&m_db);
  tree.Add(2, 1);
  tree.Add(3, 2);
  tree.Add(4, 1);
  // FindRoot also makes the root the current row, which GetLocationID then reads.
  const int32_t root = tree.FindRoot();
  EXPECT_EQ(root, 1);
  EXPECT_EQ(tree.GetLocationID(), 1);
  EXPECT_EQ(tree.FindFirstChild(root), 2);
  EXPECT_EQ(tree.FindNextChild(2, root), 4);
  // -1 marks the end of the children, as well as a location without children.
  EXPECT_EQ(tree.FindNextChild(4, root), -1);
  EXPECT_EQ(tree.FindFirstChild(3), -1);

  // Moving a location takes it away from its old father.
  ASSERT_TRUE(tree.FindID(3));
  tree.Edit(4);
  EXPECT_EQ(tree.FindFirstChild(2), -1);
  EXPECT_EQ(tree.FindFirstChild(4), 3);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(LocTreeTest, AnEmptyTreeHasNoRoot) {
  // Deleting every row, the root included, leaves FindRoot nothing to find.
  m_db.Execute(u"DELETE FROM LocTreeTab"_s);
  LocTree tree(&m_db);
  EXPECT_EQ(tree.GetCount(), 0);
  EXPECT_EQ(tree.FindRoot(), -1);
}

} // namespace

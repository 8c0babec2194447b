/*
 * Checks KeyTree, the rows that hang keywords under a father keyword. FindRoot finds the row that
 * is its own father, and FindFirstChild and FindNextChild walk a father's children, leaving the
 * found child current. Add and Edit place a keyword and move it. The fixture adds keywords 2, 3, 4
 * and 7.
 */
#include "data/tables/KeyTree.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KeyTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (2, 'Tiere'), (3, 'Hunde'), (4, 'Zeit'), (7, 'Alt')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(KeyTreeTest, ChildrenOfTheRootAreWalkedWithoutTheRootItself) {
  // Keywords 2 and 4 hang under 1, and keyword 3 hangs under 2.
  m_db.Execute(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (2, 1), (3, 2), (4, 1)"_s);
  KeyTree tree(&m_db);
  const int32_t root = tree.FindRoot();
  EXPECT_EQ(root, 1);
  // The walk gives 2, then 4, and -1 past the last child; each child found becomes the current
  // row, and keyword 3 has no children.
  EXPECT_EQ(tree.FindFirstChild(root), 2);
  EXPECT_EQ(tree.FindNextChild(2, root), 4);
  EXPECT_EQ(tree.GetKeywordID(), 4);
  EXPECT_EQ(tree.FindNextChild(4, root), -1);
  EXPECT_EQ(tree.FindFirstChild(3), -1);
  // A child without a row ends the walk instead of starting it again somewhere.
  EXPECT_EQ(tree.FindNextChild(99, root), -1);
}

TEST_F(KeyTreeTest, TheRootIsTheRowThatIsItsOwnFatherWhateverItsId) {
  m_db.Execute(u"DELETE FROM KeyTreeTab"_s);
  // Keyword 7 is its own father, so it is the root, even though 1 is one of its children.
  m_db.Execute(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (7, 7), (1, 7), (2, 7)"_s);
  KeyTree tree(&m_db);
  EXPECT_EQ(tree.FindRoot(), 7);
  EXPECT_EQ(tree.FindFirstChild(7), 1);
  EXPECT_EQ(tree.FindNextChild(1, 7), 2);
  EXPECT_EQ(tree.FindFirstChild(1), -1);

  m_db.Execute(u"DELETE FROM KeyTreeTab"_s);
  // With the table empty, the root search finds nothing and answers -1.
  EXPECT_EQ(tree.SelectAll(), 0);
  EXPECT_EQ(tree.FindRoot(), -1);
}

TEST_F(KeyTreeTest, AddHangsAKeywordInAndEditMovesIt) {
  KeyTree tree(&m_db);
  tree.Add(2, 1);
  tree.Add(3, 2);
  ASSERT_TRUE(tree.FindID(3));
  EXPECT_EQ(tree.GetFatherID(), 2);
  // Edit gives the current row, keyword 3, the new father 1.
  tree.Edit(1);
  EXPECT_EQ(tree.SelectAll(), 3);
  ASSERT_TRUE(tree.FindID(3));
  EXPECT_EQ(tree.GetFatherID(), 1);

  // A father with no keyword row is refused with one message, and the number of rows stays the
  // same.
  m_platform.queueMessageAnswer(IDOK);
  tree.Add(4, 99); // no such keyword
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(tree.SelectAll(), 3);
}

} // namespace

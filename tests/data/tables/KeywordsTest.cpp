/*
 * Exercises Keywords, the keyword selection of a title, against an in-memory database built by
 * CreateSchema and a KeyTree read from the same database. Keywords keeps an ordered selection of
 * at most 100 ids. ToggleSelected fills and empties it, LoadForBook fills it from a title's links,
 * and StoreForBook writes it back, but only when the changed flag is set. Paths and selection
 * texts come from walking fathers in the KeyTree. The name searches move the current row that
 * GetKeywordID and GetName then read.
 */
#include "data/tables/Keywords.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/KeyTree.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The root "Schlagwörter" (1) with Tiere (2) > Hunde (3) and Geschichte (4) > Rom (5); the
// keywords 100 to 219 below the root, all linked to title 10; title 11 without links.
class KeywordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(u"INSERT INTO KeywordsTab (KeywordID, Name) "
                 u"VALUES (2, 'Tiere'), (3, 'Hunde'), (4, 'Geschichte'), (5, 'Rom')"_s);
    m_db.Execute(
        u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (2, 1), (3, 2), (4, 1), (5, 4)"_s);
    m_db.Execute(u"INSERT INTO BooksTab (BookID, Title) VALUES (10, 'Lexikon'), (11, 'Emil')"_s);
    // The 120 generated keywords are more than the 100 slots a selection holds, so title 10
    // carries links that LoadForBook cannot all load.
    for (int id = 100; id < 220; ++id) {
      m_db.Execute(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (?1, ?2)"_s,
                   {DbValue(int32_t(id)), DbValue(u"Wort %1"_s.arg(id))});
      m_db.Execute(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?1, 1)"_s,
                   {DbValue(int32_t(id))});
      m_db.Execute(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (10, ?1)"_s,
                   {DbValue(int32_t(id))});
    }
    // Built last, once KeyTreeTab holds the fathers of all rows; the cycle test below builds its
    // own KeyTree after changing a father.
    m_tree = std::make_unique<KeyTree>(&m_db);
  }

  // Reads column 0 of the first result row as a 64-bit integer; if Step finds no row, the EXPECT
  // records a failure.
  int64_t Number(const QString& sql) {
    Statement statement(m_db, sql);
    EXPECT_TRUE(statement.Step());
    return statement.ColumnInt64(0);
  }
  // Lists the selected ids in slot order, which after removals is not the order in which they were
  // selected.
  std::vector<int32_t> Selection(const Keywords& keywords) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < keywords.GetSelectedCount(); ++i)
      ids.push_back(keywords.GetSelectedID(i));
    return ids;
  }

  FakePlatform m_platform;
  Database m_db;
  std::unique_ptr<KeyTree> m_tree;
};

// Toggling 5, 7, 9 and then 5 again: the second 5 empties slot 0, and the last id 9 moves into it,
// giving 9, 7 rather than 7, 9.
TEST_F(KeywordsTest, ToggleRemovesByMovingTheLastIdAndRefusesTheHundredAndFirst) {
  Keywords keywords(&m_db, m_tree.get());
  for (int32_t id : {5, 7, 9, 5})
    EXPECT_TRUE(keywords.ToggleSelected(id));
  EXPECT_EQ(Selection(keywords), (std::vector<int32_t>{9, 7}));

  keywords.ClearSelection();
  for (int32_t id = 1; id <= 100; ++id)
    ASSERT_TRUE(keywords.ToggleSelected(id));
  // With all 100 slots taken, a new id is refused, ToggleSelected answers false, and the count
  // stays at 100.
  EXPECT_FALSE(keywords.ToggleSelected(101));
  EXPECT_EQ(keywords.GetSelectedCount(), 100);
  EXPECT_TRUE(keywords.ToggleSelected(50));
  EXPECT_EQ(keywords.GetSelectedCount(), 99);
  // Id 50 sat in slot 49; the last id 100 moved there, so the count drops to 99 without shifting
  // any other slot.
  EXPECT_EQ(keywords.GetSelectedID(49), 100);
}

TEST_F(KeywordsTest, EditingATitleWithMoreLinksThanASelectionHoldsKeepsTheUnloadedLinks) {
  Keywords keywords(&m_db, m_tree.get());
  // LoadForBook answers the title's full count of 120 links although only 100 fit into the
  // selection; loading does not count as a change.
  EXPECT_EQ(keywords.LoadForBook(10), 120);
  ASSERT_EQ(keywords.GetSelectedCount(), 100);
  EXPECT_FALSE(keywords.IsSelectionChanged());

  const int32_t dropped = keywords.GetSelectedID(0);
  ASSERT_TRUE(keywords.ToggleSelected(dropped));
  // Storing removes only the dropped link: the 20 links that were never loaded stay, so 120 - 1 =
  // 119 remain.
  keywords.StoreForBook();
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab WHERE BookID=10"_s), 119);
  EXPECT_EQ(
      Number(u"SELECT Count(*) FROM BookKeywordsTab WHERE KeywordID="_s + QString::number(dropped)),
      0);
  // A store clears the changed flag.
  EXPECT_FALSE(keywords.IsSelectionChanged());

  // A keyword the title already has beyond the loaded ones is not linked twice.
  EXPECT_EQ(keywords.LoadForBook(10), 119);
  // Each removal moves the last slot into the gap, so GetSelectedID(1) is read only after the
  // first removal and the addition of 219.
  keywords.ToggleSelected(keywords.GetSelectedID(0));
  keywords.ToggleSelected(219);
  keywords.ToggleSelected(keywords.GetSelectedID(1));
  keywords.ToggleSelected(2);
  keywords.StoreForBook();
  // 119 - 2 removed links + 1 new link for id 2 = 118; the existing link of 219 is neither dropped
  // nor doubled.
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab WHERE BookID=10"_s), 118);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab WHERE KeywordID=219"_s), 1);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab WHERE BookID=10 AND KeywordID=2"_s), 1);
  // None of the writes showed an error message.
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(KeywordsTest, StoreWritesOnlyAfterAChange) {
  Keywords keywords(&m_db, m_tree.get());
  keywords.LoadForBook(10);
  // total(rowid) sums the row ids; a store that deleted and reinserted the links would normally
  // give them new rowids and change the sum, so an unchanged sum shows that nothing was written.
  const int64_t before = Number(u"SELECT total(rowid) FROM BookKeywordsTab"_s);
  keywords.StoreForBook();
  EXPECT_EQ(Number(u"SELECT total(rowid) FROM BookKeywordsTab"_s), before);

  // A title without keywords gets the selected ones, in selection order.
  EXPECT_EQ(keywords.LoadForBook(11), 0);
  keywords.ToggleSelected(3);
  keywords.ToggleSelected(5);
  keywords.StoreForBook();
  EXPECT_EQ(keywords.LoadForBook(11), 2);
  EXPECT_EQ(Selection(keywords), (std::vector<int32_t>{3, 5}));
  // GetIdList joins the selected ids with commas and no spaces.
  EXPECT_EQ(keywords.GetIdList(), u"3,5"_s);
}

TEST_F(KeywordsTest, TheBufferRestoresASavedSelectionAsUnchanged) {
  Keywords keywords(&m_db, m_tree.get());
  // An empty selection gives an empty list.
  EXPECT_EQ(keywords.GetIdList(), u""_s);
  keywords.ToggleSelected(3);
  keywords.ToggleSelected(12);
  EXPECT_EQ(keywords.GetIdList(), u"3,12"_s);
  // true saves the selection of 3 and 12; the load and toggle that follow change only the working
  // selection.
  keywords.BufferSelection(true);
  keywords.LoadForBook(10);
  keywords.ToggleSelected(4);
  // false puts the saved ids back, and the selection counts as unchanged even though it differs
  // from what LoadForBook left.
  keywords.BufferSelection(false);
  EXPECT_EQ(Selection(keywords), (std::vector<int32_t>{3, 12}));
  EXPECT_FALSE(keywords.IsSelectionChanged());
}

TEST_F(KeywordsTest, SelectionTextAndPathsWalkUpToBelowTheRoot) {
  Keywords keywords(&m_db, m_tree.get());
  for (int32_t id : {3, 5, 2, 1})
    keywords.ToggleSelected(id);
  // Each entry starts with a slash, runs from below the root down to the keyword, and ends with a
  // semicolon and two spaces. The ancestor Geschichte appears cut to Gesch, while the selected
  // root shows its own full name.
  EXPECT_EQ(keywords.GetSelectionText(),
            u"/Tiere/Hunde;  /Gesch/Rom;  /Tiere;  /Schlagwörter;  "_s);

  // currentAfter is the keyword GetPath leaves current: for 3 the walk stops on its father 2, the
  // last keyword below the root.
  const struct {
    int32_t id;
    QString path;
    int32_t currentAfter;
  } cases[] = {
      {1, u"Schlagwörter"_s, 1},
      {2, u"Tiere"_s, 2},
      {3, u"Tiere/ Hunde"_s, 2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(keywords.FindID(c.id));
    // Between names the path puts a slash and a space, unlike the selection text.
    EXPECT_EQ(keywords.GetPath(), c.path) << c.id;
    EXPECT_EQ(keywords.GetKeywordID(), c.currentAfter);
  }
}

TEST_F(KeywordsTest, ACycleOfFathersEndsTheWalks) {
  // Makes 2 and 3 each other's father, so neither walk ever reaches the root.
  m_db.Execute(u"UPDATE KeyTreeTab SET FatherID=3 WHERE KeywordID=2"_s);
  // A fresh KeyTree, built after the update, so the walk sees the changed father.
  KeyTree tree(&m_db);
  Keywords keywords(&m_db, &tree);
  ASSERT_TRUE(keywords.FindID(3));
  const QString path = keywords.GetPath();
  EXPECT_TRUE(path.endsWith(u"Hunde/ Tiere/ Hunde"_s)) << path.toStdString();
  // The walk is bounded: it gives no more separators than the tree has rows.
  EXPECT_LE(path.count(u'/'), tree.GetCount());

  keywords.ToggleSelected(3);
  const QString text = keywords.GetSelectionText();
  EXPECT_TRUE(text.endsWith(u"Tiere/Hunde;  "_s)) << text.toStdString();
  // The text may hold one slash more than the tree has rows, since each entry also starts with
  // one.
  EXPECT_LE(text.count(u'/'), tree.GetCount() + 1);
}

TEST_F(KeywordsTest, NamesAndChildrenAreFoundByTheirWholeText) {
  Keywords keywords(&m_db, m_tree.get());
  // A second Hunde is allowed; it gets a new id above the 219 already used.
  const int32_t id = keywords.Add(u"Hunde"_s);
  EXPECT_GT(id, 219);
  // Places the new Hunde below Geschichte (4), so two keywords of that name now sit under
  // different fathers.
  m_tree->Add(id, 4);
  // The lookup ignores case and looks only among the children of the given father. A name under
  // another father, or a name with an apostrophe that does not exist, gives -1.
  EXPECT_EQ(keywords.FindChildID(u"hunde"_s, 2), 3);
  EXPECT_EQ(keywords.FindChildID(u"Hunde"_s, 4), id);
  EXPECT_EQ(keywords.FindChildID(u"Hunde"_s, 1), -1);
  EXPECT_EQ(keywords.FindChildID(u"D'Artagnan"_s, 1), -1);

  ASSERT_TRUE(keywords.FindName(u"Hunde"_s));
  EXPECT_EQ(keywords.GetKeywordID(), 3);
  // FindNextName continues past the current match to the second Hunde.
  ASSERT_TRUE(keywords.FindNextName(u"Hunde"_s));
  EXPECT_EQ(keywords.GetKeywordID(), id);
  // Names match only as a whole; a prefix needs FindPrefix.
  EXPECT_FALSE(keywords.FindName(u"Hund"_s));
  ASSERT_TRUE(keywords.FindPrefix(u"Ges"_s));
  EXPECT_EQ(keywords.GetName(), u"Geschichte"_s);

  // Edit renames the current keyword, which FindPrefix left on Geschichte (4); the apostrophe is
  // kept as plain text.
  keywords.Edit(u"D'Artagnan"_s);
  EXPECT_TRUE(keywords.FindName(u"D'Artagnan"_s));
  EXPECT_EQ(keywords.FindChildID(u"D'Artagnan"_s, 1), 4);
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace

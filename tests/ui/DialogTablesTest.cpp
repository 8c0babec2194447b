/*
 * Checks how BaseDlg creates, borrows and reports its table objects, how CollectCardSetLayouts
 * picks the layouts and amounts to print, and how the print calls fill and empty the queue in
 * PrintTab. The fixture helpers insert rows with SQL and read new ids back through
 * LastInsertRowId. Queue reads the queue back sorted, and Collected copies the dialog's collected
 * list through its getters. PrintOrdersTest seeds one title, its two copies, a user and four
 * layouts, and opens the tables the print calls need. The tests collect for a kind before each add
 * or delete, and the queue rows then carry the collected layouts.
 */
#include "LibraryUiTest.h"

#include "data/tables/Books.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/Invs.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Layouts.h"

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A sub-dialog that borrows the title, keyword and copy objects of its owner when it opens.
class SubDlg : public BaseDlg {
public:
  using BaseDlg::BaseDlg;

protected:
  // Both calls pass true, so where the owner already holds books the sub-dialog uses that object.
  // The test expects new keywords when the owner has none, and the key tree taken from the owner
  // after a message about it.
  bool OnInitDialog() override {
    NewBooks(true);
    NewKeywords(true);
    return BaseDlg::OnInitDialog();
  }
};

class DialogTablesTest : public LibraryUiTest {
protected:
  // Titles 1, 2 and 3. The tests address them by zero-based position, so SetPos(2) lands on BookID
  // 3.
  void AddTitles() {
    for (int id : {1, 2, 3})
      Exec(u"INSERT INTO BooksTab (BookID, Title) VALUES (%1, 'Titel %1')"_s.arg(id));
  }
  // Returns the new LayoutID from LastInsertRowId, which holds only while no other insert runs in
  // between. The name goes into the SQL text as written.
  int32_t AddLayout(int16_t kind, const QString& name) {
    Exec(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (%1, '%2', 0)"_s.arg(kind).arg(
        name));
    return static_cast<int32_t>(m_db.LastInsertRowId());
  }
  // Elements of FieldID 3 act as count elements in these tests: their X1 is the amount collected.
  // So 3.0 gives 3, 1.9 gives 1, and 0.0 counts as none unless all count layouts are asked for.
  void AddElement(int32_t layoutId, int16_t kind, double x1) {
    Exec(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, FontSize, "
         u"Flags) "
         u"VALUES (%1, %2, %3, 0, 0, 0, '', 'Arial', 100, 0)"_s.arg(layoutId)
             .arg(kind)
             .arg(x1));
  }
  // Returns the new card set's id. The CheckCardSets tests show that a TypeID 0 set holding a
  // layout does not make catalogue cards printable, while a TypeID 1 set with one does.
  int32_t AddCardSet(int16_t type, const QString& name) {
    Exec(u"INSERT INTO CardSetsTab (TypeID, Name) VALUES (%1, '%2')"_s.arg(type).arg(name));
    return static_cast<int32_t>(m_db.LastInsertRowId());
  }
  // Links a layout into a card set with the amount the set gives for it.
  void AddCardSetLayout(int32_t setId, int32_t layoutId, int16_t amount) {
    Exec(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (%1, %2, %3)"_s
             .arg(setId)
             .arg(layoutId)
             .arg(amount));
  }
  // The queue as (record, layout) pairs in a fixed order.
  std::vector<std::pair<int64_t, int64_t>> Queue() {
    std::vector<std::pair<int64_t, int64_t>> rows;
    // Sorting by record, then layout, makes the expected vectors independent of the order in which
    // the dialog inserted rows. Duplicates stay, since an amount of 3 queues three equal rows.
    Statement query(m_db, u"SELECT RecordID, LayoutID FROM PrintTab ORDER BY RecordID, LayoutID"_s);
    while (query.Step())
      rows.emplace_back(query.ColumnInt64(0), query.ColumnInt64(1));
    return rows;
  }
  // Reads the list left by the last CollectCardSetLayouts call, as (layout id, amount) pairs in
  // the dialog's order.
  std::vector<std::pair<int32_t, int32_t>> Collected(const BaseDlg& dlg) {
    std::vector<std::pair<int32_t, int32_t>> list;
    for (int i = 0; i < dlg.GetPrintLayoutCount(); ++i)
      list.emplace_back(dlg.GetPrintLayoutID(i), dlg.GetPrintAmount(i));
    return list;
  }
};

TEST_F(DialogTablesTest, SubDialogBorrowsTheOwnersObjectsAtItsRecordAndLeavesThemIntact) {
  AddTitles();
  BaseDlg owner;
  owner.NewBooks(false);
  owner.NewKeyTree(false);
  // Position 1 is BookID 2, the record the sub-dialog must open on.
  owner.m_pBooks->SetPos(1);
  const int32_t current = owner.m_pBooks->GetBookID();

  Books* ownerBooks = owner.m_pBooks;
  {
    // Answers the one message the sub-dialog shows while opening, about the key tree its keyword
    // object needs.
    platform.queueMessageAnswer(IDOK);
    // The inner scope destroys the sub-dialog before the owner is checked, so the checks below
    // show what it left behind.
    SubDlg child(&owner);
    dialogs.Expect<SubDlg>([&](SubDlg& dlg) {
      EXPECT_EQ(dlg.m_pBooks, ownerBooks);
      EXPECT_TRUE(dlg.m_bBooksBorrowed);
      EXPECT_EQ(dlg.m_pBooks->GetBookID(), current);
      // The owner has a keyword tree but no keywords: the tree is borrowed, the keywords are the
      // sub-dialog's own.
      EXPECT_EQ(dlg.m_pKeyTree, owner.m_pKeyTree);
      ASSERT_NE(dlg.m_pKeywords, nullptr);
      EXPECT_FALSE(dlg.m_bKeywordsBorrowed);
      dlg.m_pBooks->SetPos(2);
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    child.DoModal();
  }
  // Same object, moved by the sub-dialog, still alive after the sub-dialog went.
  EXPECT_EQ(owner.m_pBooks, ownerBooks);
  owner.m_pBooks->SetPos(2);
  // Position 2 still gives BookID 3, so the sub-dialog's exit neither freed nor reset the shared
  // object.
  EXPECT_EQ(owner.m_pBooks->GetBookID(), 3);
  EXPECT_EQ(owner.m_pKeyTree->FindRoot(), 1);
  // The sub-dialog's own keyword object stayed with it; the owner gains none.
  EXPECT_EQ(owner.m_pKeywords, nullptr);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"NewKeywords(): KeyTree nicht initialisiert !"_s);
}

TEST_F(DialogTablesTest, WithoutAdoptOrWithoutOwnerObjectTheDialogMakesItsOwn) {
  AddTitles();
  BaseDlg owner;
  owner.NewBooks(false);
  // An owner alone is not enough: with false the dialog builds its own object, even though the
  // owner has one.
  BaseDlg own(&owner);
  own.NewBooks(false);
  EXPECT_NE(own.m_pBooks, owner.m_pBooks);
  EXPECT_FALSE(own.m_bBooksBorrowed);

  BaseDlg orphan;
  // With true but no owner there is nothing to borrow, so a new object is made and not marked as
  // borrowed.
  orphan.NewBooks(true);
  ASSERT_NE(orphan.m_pBooks, nullptr);
  EXPECT_FALSE(orphan.m_bBooksBorrowed);
  // A second call keeps the object.
  Books* first = orphan.m_pBooks;
  orphan.NewBooks(true);
  EXPECT_EQ(orphan.m_pBooks, first);
}

TEST_F(DialogTablesTest, NewCardSetsReportsAndCreatesBothPrerequisitesFirst) {
  BaseDlg dlg;
  // Two answers for the two messages. They come in the order the prerequisites are checked: card
  // set layouts first, then layouts.
  platform.queueMessageAnswer(IDOK);
  platform.queueMessageAnswer(IDOK);
  dlg.NewCardSets(false);
  ASSERT_EQ(platform.messages().size(), 2u);
  EXPECT_EQ(platform.messages()[0].text, u"NewCardSets(): CardSetLayouts nicht initialisiert !"_s);
  EXPECT_EQ(platform.messages()[1].text, u"NewCardSets(): Layouts nicht initialisiert !"_s);
  EXPECT_NE(dlg.m_pCardSetLayouts, nullptr);
  EXPECT_NE(dlg.m_pLayouts, nullptr);
  EXPECT_NE(dlg.m_pCardSets, nullptr);
}

// Title 5 with copies 5 and 6 (a copy id equal to the title id), user 5: the queue must keep the
// record kinds apart by their layouts.
class PrintOrdersTest : public DialogTablesTest {
protected:
  // Copy 5 shares its id with title 5 and user 5, so queue rows of different kinds carry the same
  // RecordID and only their LayoutID tells them apart. The label layout has one FieldID 1 element
  // and two count elements, 3.0 first. The unused layout's only count is 0, and the card and
  // user-card layouts count 1.9 and 2.0.
  PrintOrdersTest() {
    Exec(u"INSERT INTO BooksTab (BookID, Title) VALUES (5, 'Titel')"_s);
    Exec(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (5, '-000005', 5, 1)"_s);
    Exec(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (6, '-000006', 5, 2)"_s);
    Exec(u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (5, 5, 'Adler')"_s);
    label = AddLayout(0, u"Etikett"_s);
    AddElement(label, 1, 40.0);
    AddElement(label, 3, 3.0);
    AddElement(label, 3, 9.0);
    unused = AddLayout(0, u"Ohne Anzahl"_s);
    AddElement(unused, 3, 0.0);
    card = AddLayout(1, u"Karteikarte"_s);
    AddElement(card, 3, 1.9);
    userCard = AddLayout(2, u"Ausweis"_s);
    AddElement(userCard, 3, 2.0);
    // Opening these tables here keeps the missing-table messages out of the tests;
    // MissingTableObjectsAreReportedAndCreated checks those on a bare dialog.
    dlg.NewLayouts(false);
    dlg.NewElements(false);
    dlg.NewPrint(false);
    dlg.NewInvs(false);
    dlg.NewCardSetLayouts(false);
  }

  BaseDlg dlg;
  int32_t label = 0, unused = 0, card = 0, userCard = 0;
};

TEST_F(PrintOrdersTest, LayoutsAreCollectedFromTheirFirstCountElementAboveZero) {
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{label, 3}}));
  // The card layout's 1.9 is collected as 1.
  dlg.CollectCardSetLayouts(DialogTables::kCatalogueCards, -1);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{card, 1}}));
  // -2 takes the first count element whatever it holds.
  dlg.CollectCardSetLayouts(DialogTables::kLabels, DialogTables::kAllCountLayouts);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{label, 3}, {unused, 0}}));
  // The label's 3 and the unused layout's 0 queue three rows for record 5.
  dlg.AddPrintOrders(5);
  EXPECT_EQ(Queue().size(), 3u);
}

TEST_F(PrintOrdersTest, QueueAndWithdrawLabelsCardsAndUserCardsByTheirRecordIds) {
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  // Queues labels for each copy of title 5: copies 5 and 6 with three each, six rows in all.
  dlg.QueuePrintForTitle(5);
  dlg.CollectCardSetLayouts(DialogTables::kCatalogueCards, -1);
  // One catalogue card for record 5, here the title.
  dlg.AddPrintOrders(5);
  dlg.CollectCardSetLayouts(DialogTables::kUserCards, -1);
  // Two user cards for record 5, here the user.
  dlg.AddPrintOrders(5);
  using Rows = std::vector<std::pair<int64_t, int64_t>>;
  Rows all{{5, label},    {5, label}, {5, label}, {5, card}, {5, userCard},
           {5, userCard}, {6, label}, {6, label}, {6, label}};
  EXPECT_EQ(Queue(), all);

  // Deleting copy 6: the row goes without its queue rows, which the caller withdraws.
  Exec(u"DELETE FROM InvsTab WHERE InvID=6"_s);
  EXPECT_EQ(Queue(), all);
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  // The labels must be collected again, since the last collection was of user cards.
  dlg.DeletePrintOrders(6);
  EXPECT_EQ(Queue(),
            (Rows{{5, label}, {5, label}, {5, label}, {5, card}, {5, userCard}, {5, userCard}}));

  // Deleting the title withdraws its catalogue cards (by BookID) and its copies' labels.
  dlg.CollectCardSetLayouts(DialogTables::kCatalogueCards, -1);
  // Removes only the card row of record 5, because the labels and user cards of record 5 have
  // other layouts.
  dlg.DeletePrintOrders(5);
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  // Removes the labels of the title's remaining copy 5; copy 6 is already gone from InvsTab and
  // from the queue.
  dlg.DeletePrintOrdersForTitle(5);
  EXPECT_EQ(Queue(), (Rows{{5, userCard}, {5, userCard}}));

  dlg.CollectCardSetLayouts(DialogTables::kUserCards, -1);
  dlg.DeletePrintOrders(5);
  EXPECT_TRUE(Queue().empty());
}

TEST_F(PrintOrdersTest, CardSetsGiveTheirOwnLayoutsForLabelsAndCardsOnly) {
  g_pConfigSet->m_Misc_UseCardSets = true;
  const int32_t set = AddCardSet(1, u"Karten"_s);
  AddCardSetLayout(set, card, 2);
  AddCardSetLayout(set, label, 4);
  // A second set links the unused layout with 7, which must not show up when the first set is
  // collected.
  AddCardSetLayout(AddCardSet(1, u"Andere"_s), unused, 7);

  // With a set id, the set's own links decide: the card with 2 and the label with 4, though the
  // label's count element says 3.
  dlg.CollectCardSetLayouts(DialogTables::kCatalogueCards, set);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{card, 2}, {label, 4}}));
  // User cards ignore the set; so does a negative set id.
  dlg.CollectCardSetLayouts(DialogTables::kUserCards, set);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{userCard, 2}}));
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  EXPECT_EQ(Collected(dlg), (std::vector<std::pair<int32_t, int32_t>>{{label, 3}}));
}

TEST_F(PrintOrdersTest, MissingTableObjectsAreReportedAndCreated) {
  BaseDlg bare;
  for (int i = 0; i < 3; ++i)
    platform.queueMessageAnswer(IDOK);
  // On a bare dialog the collection reports and creates the layouts table and then the elements
  // table. The three answers queued above cover these two messages and the print message.
  bare.CollectCardSetLayouts(DialogTables::kLabels, -1);
  bare.AddPrintOrders(5);
  std::vector<QString> texts;
  for (const auto& message : platform.messages())
    texts.push_back(message.text);
  EXPECT_EQ(texts,
            (std::vector<QString>{u"CollectCardSetLayouts(): m_pLayouts nicht initialisiert !"_s,
                                  u"CollectCardSetLayouts(): m_pElements nicht initialisiert !"_s,
                                  u"AddPrintOrders(): m_pPrint nicht initialisiert !"_s}));
  // The created objects then work: the label's count of 3 puts three rows into the fixture's
  // database.
  EXPECT_EQ(Queue().size(), 3u);
}

TEST_F(DialogTablesTest, AtMostOneHundredLayoutsAreCollected) {
  // Adds 101 label layouts, each with a count of 1, one more than the collected list takes.
  for (int i = 0; i < 101; ++i)
    AddElement(AddLayout(0, u"E%1"_s.arg(i)), 3, 1.0);
  BaseDlg dlg;
  dlg.NewLayouts(false);
  dlg.NewElements(false);
  dlg.CollectCardSetLayouts(DialogTables::kLabels, -1);
  EXPECT_EQ(dlg.GetPrintLayoutCount(), 100);
}

TEST_F(DialogTablesTest, CheckCardSetsWithoutCardSetsLooksForACatalogueCardLayoutWithACount) {
  BaseDlg dlg;
  dlg.NewLayouts(false);
  dlg.NewElements(false);
  // Set to true first so the test can see CheckCardSets clear it.
  g_bCatalogueCardsPrintable = true;
  const int32_t card = AddLayout(1, u"Karte"_s);
  // A catalogue-card layout whose count is 0 does not make cards printable, and the label layout
  // with a count does not help.
  AddElement(card, 3, 0.0);
  AddElement(AddLayout(0, u"Etikett"_s), 3, 1.0);
  dlg.CheckCardSets();
  EXPECT_FALSE(g_bCatalogueCardsPrintable);
  // Giving the card layout a count of 1 turns printing on.
  Exec(u"UPDATE ElementsTab SET X1=1 WHERE LayoutID=%1"_s.arg(card));
  dlg.CheckCardSets();
  EXPECT_TRUE(g_bCatalogueCardsPrintable);
}

TEST_F(DialogTablesTest, CheckCardSetsWithCardSetsLooksForACatalogueCardSetWithLayouts) {
  g_pConfigSet->m_Misc_UseCardSets = true;
  BaseDlg dlg;
  dlg.NewCardSetLayouts(false);
  dlg.NewLayouts(false);
  dlg.NewCardSets(false);
  const int32_t layout = AddLayout(0, u"Etikett"_s);
  // A label set holding a layout does not count for catalogue cards.
  AddCardSetLayout(AddCardSet(0, u"Etiketten"_s), layout, 1);
  const int32_t cards = AddCardSet(1, u"Karten"_s);
  // The catalogue-card set exists but holds no layout yet.
  dlg.CheckCardSets();
  EXPECT_FALSE(g_bCatalogueCardsPrintable);
  AddCardSetLayout(cards, layout, 1);
  dlg.CheckCardSets();
  EXPECT_TRUE(g_bCatalogueCardsPrintable);
  // Resets the global so it does not carry over into later tests.
  g_bCatalogueCardsPrintable = false;
}

} // namespace

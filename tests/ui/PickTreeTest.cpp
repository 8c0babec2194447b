/*
 * Tests the pick tree that dialogs attach for keywords and locations, over tree rows inserted into
 * the fixture's in-memory database with SQL. Keywords load one level at a time, through a
 * plus-sign click, a mouse press on the branch or an expansion by keyboard, and each level only
 * once. The pick-lists dialog loads the whole keyword tree opened, and the location tree is loaded
 * whole everywhere. The root is the row that is its own father. A press on a label sends a queued
 * user message, long entries widen the column, and the first reported expansion after recent
 * entries sets m_bFirstExpand.
 */
#include "LibraryUiTest.h"

#include "data/tables/KeyTree.h"
#include "data/tables/LocTree.h"
#include "ui/PickTree.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

class PickTreeTest : public LibraryUiTest {
protected:
  // Adds a node below fatherId to the keyword or location tree; its id.
  int32_t AddNode(const QString& names, const QString& tree, const QString& key,
                  const QString& name, int32_t fatherId) {
    // The name row goes in first, so its new id can be read back and linked below fatherId in the
    // tree table.
    Exec(u"INSERT INTO %1 (Name) VALUES ('%2')"_s.arg(names, name));
    const auto id = static_cast<int32_t>(m_db.LastInsertRowId());
    Exec(u"INSERT INTO %1 (%2, FatherID) VALUES (%3, %4)"_s.arg(tree, key).arg(id).arg(fatherId));
    return id;
  }
  int32_t AddKeyword(const QString& name, int32_t fatherId) {
    return AddNode(u"KeywordsTab"_s, u"KeyTreeTab"_s, u"KeywordID"_s, name, fatherId);
  }
  int32_t AddLocation(const QString& name, int32_t fatherId) {
    return AddNode(u"LocationsTab"_s, u"LocTreeTab"_s, u"LocationID"_s, name, fatherId);
  }

  // Tiere (Hunde (Dackel), Katzen) and Pflanzen below the root, added out of order.
  void AddKeywords() {
    // Father 1 is the root of the new database's tree, as the children found under the top entry
    // show.
    m_tiere = AddKeyword(u"Tiere"_s, 1);
    AddKeyword(u"Pflanzen"_s, 1);
    m_hunde = AddKeyword(u"Hunde"_s, m_tiere);
    AddKeyword(u"Katzen"_s, m_tiere);
    AddKeyword(u"Dackel"_s, m_hunde);
  }

  // A dialog with the pick tree, filled with the root as top entry the way the pick list starts.
  QTreeWidgetItem* StartKeywordTree(BaseDlg& dlg) {
    // The dialog's keyword tree and keyword table objects are created before the tree is filled
    // from them.
    dlg.NewKeyTree(false);
    dlg.NewKeywords(false);
    auto* tree = new PickTree;
    dlg.AddControl(700, tree, QRect(10, 40, 150, 120));
    dlg.AttachPickTree(tree);
    // The active kind tells the click and expansion handlers that this tree holds keywords.
    dlg.m_nActiveKind = VMDialog::kKeywordKind;
    const int32_t root = dlg.m_pKeyTree->FindRoot();
    // The top entry carries the root's id as its item data, so clicks on it are read as the root.
    QTreeWidgetItem* top = tree->InsertSorted(nullptr, u"Schlagwörter"_s, root);
    // Only the first level below the root is loaded here; deeper levels wait for a click or an
    // expansion.
    dlg.FillKeywordTree(root, top);
    return top;
  }

  static QStringList Children(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
      names.append(item->child(i)->text(0));
    return names;
  }

  int32_t m_tiere = 0;
  int32_t m_hunde = 0;
};

TEST_F(PickTreeTest, KeywordsLoadLevelByLevelAndEachLevelOnce) {
  AddKeywords();
  BaseDlg dlg;
  QTreeWidgetItem* top = StartKeywordTree(dlg);
  // Children are sorted by name, not by the order they were inserted in.
  EXPECT_EQ(Children(top), (QStringList{u"Pflanzen"_s, u"Tiere"_s}));
  QTreeWidgetItem* tiere = top->child(1);
  EXPECT_EQ(PickTree::ItemData(tiere), m_tiere);
  EXPECT_EQ(tiere->childCount(), 0);
  // "Tiere" has unloaded children, so it shows a plus sign; "Pflanzen" has none and shows no plus
  // sign.
  EXPECT_EQ(tiere->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_NE(top->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

  dlg.OnPickTreeClick(tiere, true);
  // The second click finds the level already loaded and adds no duplicates.
  dlg.OnPickTreeClick(tiere, true);
  EXPECT_EQ(Children(tiere), (QStringList{u"Hunde"_s, u"Katzen"_s}));
  // The root's plus sign loads nothing more.
  dlg.OnPickTreeClick(top, true);
  EXPECT_EQ(top->childCount(), 2);

  // Opening an entry by keyboard loads its level too.
  QTreeWidgetItem* hunde = tiere->child(0);
  // Expanding the item directly is enough to load its children, without any click.
  hunde->setExpanded(true);
  EXPECT_EQ(Children(hunde), (QStringList{u"Dackel"_s}));
}

TEST_F(PickTreeTest, ThePickListsDialogLoadsTheWholeKeywordTreeOpened) {
  AddKeywords();
  // The pick-lists help id makes the dialog load every level at once and open it.
  BaseDlg dlg(nullptr, VMDialog::kPickListsHelpID);
  QTreeWidgetItem* top = StartKeywordTree(dlg);
  QTreeWidgetItem* tiere = top->child(1);
  ASSERT_EQ(Children(tiere), (QStringList{u"Hunde"_s, u"Katzen"_s}));
  EXPECT_EQ(Children(tiere->child(0)), (QStringList{u"Dackel"_s}));
  EXPECT_TRUE(tiere->isExpanded());
  EXPECT_TRUE(tiere->child(0)->isExpanded());
  // A click on a plus sign adds nothing in the pick-lists dialog.
  dlg.OnPickTreeClick(tiere->child(1), true);
  EXPECT_EQ(tiere->child(1)->childCount(), 0);
}

TEST_F(PickTreeTest, TheRootIsTheRowThatIsItsOwnFatherWhateverItsId) {
  // The new database's own rows are removed so that the root is the inserted row 40, which is its
  // own father.
  Exec(u"DELETE FROM KeyTreeTab"_s);
  Exec(u"DELETE FROM KeywordsTab"_s);
  Exec(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (40, 'Wurzel')"_s);
  Exec(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (40, 40)"_s);
  AddKeyword(u"Musik"_s, 40);
  BaseDlg dlg;
  QTreeWidgetItem* top = StartKeywordTree(dlg);
  EXPECT_EQ(PickTree::ItemData(top), 40);
  EXPECT_EQ(Children(top), (QStringList{u"Musik"_s}));
}

TEST_F(PickTreeTest, TheLocationTreeIsAlwaysLoadedWhole) {
  // The locations are added under root 1 and out of order to test the sorting.
  const int32_t raum = AddLocation(u"Raum 2"_s, 1);
  AddLocation(u"Raum 1"_s, 1);
  AddLocation(u"Regal B"_s, raum);
  const int32_t regalA = AddLocation(u"regal A"_s, raum);
  AddLocation(u"Fach 3"_s, regalA);
  BaseDlg dlg;
  dlg.NewLocTree(false);
  dlg.NewLocations(false);
  auto* tree = new PickTree;
  dlg.AddControl(700, tree, QRect(10, 40, 150, 120));
  dlg.AttachPickTree(tree);
  dlg.m_nActiveKind = VMDialog::kLocationKind;
  const int32_t root = dlg.m_pLocTree->FindRoot();
  QTreeWidgetItem* top = tree->InsertSorted(nullptr, u"Standorte"_s, root);
  dlg.FillLocationTree(root, top);
  ASSERT_EQ(Children(top), (QStringList{u"Raum 1"_s, u"Raum 2"_s}));
  QTreeWidgetItem* raum2 = top->child(1);
  // Sorting ignores case: "regal A" comes before "Regal B".
  EXPECT_EQ(Children(raum2), (QStringList{u"regal A"_s, u"Regal B"_s}));
  EXPECT_EQ(Children(raum2->child(0)), (QStringList{u"Fach 3"_s}));
  // Every loaded level is expanded, down to the deepest one.
  EXPECT_TRUE(raum2->child(0)->isExpanded());
}

TEST_F(PickTreeTest, MouseClicksTakeALabelOrLoadBelowAPlusSign) {
  AddKeywords();
  BaseDlg dlg;
  QTreeWidgetItem* top = StartKeywordTree(dlg);
  PickTree* tree = dlg.m_pPickList;
  dlg.show();
  tree->ExpandItem(top);
  QTreeWidgetItem* tiere = top->child(1);
  const QRect label = tree->visualItemRect(tiere);
  const auto press = [tree](QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &event);
  };

  // Half an indentation left of the label is the branch indicator: the press loads the level and
  // sends no user message.
  press(QPoint(label.left() - tree->indentation() / 2, label.center().y()));
  EXPECT_EQ(Children(tiere), (QStringList{u"Hunde"_s, u"Katzen"_s}));
  EXPECT_TRUE(dlg.userMessages.empty());

  press(label.center());
  EXPECT_EQ(tree->currentItem(), tiere);
  // A press on the label makes the entry current and queues WM_USER + 1, which RunQueuedCalls then
  // delivers.
  RunQueuedCalls();
  EXPECT_EQ(dlg.userMessages, (std::vector<int>{WM_USER + 1}));
  dlg.hide();
}

// A long entry is shown whole, also one loaded later a level deeper: the column grows to it and
// the tree scrolls sideways instead of cutting the text.
TEST_F(PickTreeTest, LongEntriesAreShownWholeAndTheTreeScrollsSideways) {
  const QString longer = u"Haustiere, Nutztiere und Wildtiere der heimischen Wälder und Wiesen"_s;
  const int32_t tiere = AddKeyword(u"Tiere"_s, 1);
  AddKeyword(longer, tiere);
  BaseDlg dlg;
  QTreeWidgetItem* top = StartKeywordTree(dlg);
  PickTree* tree = dlg.m_pPickList;
  dlg.show();
  tree->ExpandItem(top);
  QTreeWidgetItem* level = top->child(0);
  dlg.OnPickTreeClick(level, true);
  tree->ExpandItem(level);
  // The column follows its entries once the view has laid them out.
  QCoreApplication::processEvents();
  QTreeWidgetItem* entry = level->child(0);
  ASSERT_NE(entry, nullptr);
  const int needed = tree->fontMetrics().horizontalAdvance(longer);
  // The text is wider than the view, so only a wider column and a horizontal scroll bar can show
  // it whole.
  EXPECT_GT(needed, tree->viewport()->width());
  EXPECT_GE(tree->visualItemRect(entry).width(), needed);
  EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
  dlg.hide();
}

TEST_F(PickTreeTest, TheFirstReportedExpansionAfterRecentEntriesIsPassedOver) {
  BaseDlg dlg;
  auto* tree = new PickTree;
  dlg.AddControl(700, tree, QRect(10, 40, 150, 120));
  dlg.AttachPickTree(tree);
  // A group of recent entries with one child, like the list the dialog shows before the first
  // expansion.
  QTreeWidgetItem* group = tree->InsertSorted(nullptr, u"zuletzt eingegebene Verlage"_s, 0);
  tree->InsertSorted(group, u"Klett"_s, 1);
  // Any kind other than keyword, location and holiday counts as a recent-entries list here.
  dlg.m_nActiveKind = 11;
  dlg.m_bFirstExpand = false;
  dlg.OnPickTreeExpanded(group, true);
  EXPECT_TRUE(dlg.m_bFirstExpand);
  // Keyword, location and holiday lists leave the flag alone.
  dlg.m_bFirstExpand = false;
  for (int16_t kind : {VMDialog::kLocationKind, VMDialog::kHolidayKind}) {
    dlg.m_nActiveKind = kind;
    dlg.OnPickTreeExpanded(group, true);
  }
  EXPECT_FALSE(dlg.m_bFirstExpand);
  // Programmatic expansion is reported to nobody.
  dlg.m_nActiveKind = 11;
  // ExpandItem opens the group without reporting it, so the flag stays false.
  tree->ExpandItem(group);
  EXPECT_FALSE(dlg.m_bFirstExpand);
}

} // namespace

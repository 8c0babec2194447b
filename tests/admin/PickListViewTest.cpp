/*
 * Tests PickListView against a bare PickTree: the export lines with their depth levels, the stored
 * name of a media kind that carries the standard mark, where a new entry goes and whether it is
 * selected, and which sibling is selected after a removal. The fixture gives the view the tree, a
 * parent widget and a callback that counts refills. The constructor inserts the root entry. Add
 * numbers the entries 1, 2, 3… in the order added, keeping each number under Qt::UserRole. Show
 * sets only the form of the kind, so each test calls it before the behaviour it checks.
 */
#include "admin/PickListView.h"

#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "support/ProgramDatabase.h"
#include "support/gui/GuiTestApplication.h"
#include "ui/PickTree.h"

#include <QTreeWidgetItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

// A list shown without its dialog: a tree with its root entry, the entries a test adds numbered
// from 1 in the order added.
class PickListViewTest : public ::testing::Test {
protected:
  // The constructor body runs after every member, view included, has been built, so the root is in
  // the tree before any test calls view.Root().
  PickListViewTest() { tree.InsertSorted(nullptr, u"Liste"_s, 0); }
  void Show(Form form) {
    PickListKinds::Kind kind;
    kind.form = form;
    view.SetKind(kind);
  }
  QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& name) {
    auto* item = new QTreeWidgetItem(QStringList{name});
    // The pre-increment gives the first entry id 1. The id is stored as qint64 in column 0, which
    // is where PickListView::Id reads it back.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(++lastId));
    parent->addChild(item);
    return item;
  }
  // Collects only the direct children's column-0 texts, in tree order, so the tests can check
  // order as well as content.
  std::vector<QString> Names(const QTreeWidgetItem* parent) const {
    std::vector<QString> names;
    for (int i = 0; i < parent->childCount(); ++i)
      names.push_back(parent->child(i)->text(0));
    return names;
  }

  ProgramDatabase database;
  QWidget dialog;
  PickTree tree;
  int refills = 0;
  // Declared after tree and dialog, so the references the view takes are to members that have
  // already been built.
  PickListView view{tree, dialog, [this] { ++refills; }};
  qint64 lastId = 0;
};

// Children of the root are level 0, and each step down adds one. The walk goes depth first:
// Belletristik 0, Romane 1, Krimis 2, then back up to Sachbuch 0.
TEST_F(PickListViewTest, LinesWalkTheTreeDepthFirstWithTheLevelBelowTheRoot) {
  Show(Form::Tree);
  QTreeWidgetItem* fiction = Add(view.Root(), u"Belletristik"_s);
  QTreeWidgetItem* novels = Add(fiction, u"Romane"_s);
  Add(novels, u"Krimis"_s);
  Add(view.Root(), u"Sachbuch"_s);

  std::vector<std::pair<int, QString>> lines;
  for (const PickListTextFile::ExportLine& line : view.Lines())
    lines.emplace_back(line.level, line.name);
  const std::vector<std::pair<int, QString>> expected = {
      {0, u"Belletristik"_s}, {1, u"Romane"_s}, {2, u"Krimis"_s}, {0, u"Sachbuch"_s}};
  EXPECT_EQ(lines, expected);
}

TEST_F(PickListViewTest, OnlyTheDefaultMediaKindLosesItsMarkInTheStoredName) {
  QTreeWidgetItem* book = Add(view.Root(), u"Buch"_s + PickListView::kStandardMark);
  QTreeWidgetItem* other = Add(view.Root(), u"CD"_s + PickListView::kStandardMark);
  // book is the first entry added, so its id is 1, and only that entry counts as the default
  // medium.
  g_pConfigSet->m_Misc_StdMediumID = static_cast<int32_t>(PickListView::Id(book));

  Show(Form::MediaKinds);
  EXPECT_EQ(view.StoredName(book), u"Buch"_s);
  // A name that only looks like the mark is the entry's own.
  EXPECT_EQ(view.StoredName(other), u"CD"_s + PickListView::kStandardMark);
  // In any other list the mark is part of the name.
  Show(Form::Flat);
  EXPECT_EQ(view.StoredName(book), u"Buch"_s + PickListView::kStandardMark);
}

// With the last argument false, the new entry is appended after Zeitschrift. With it true, the
// entry is sorted in (Atlas < Buch < Zeitschrift), and the given id 7 becomes the entry's id. In
// both cases the new entry is selected and its parent expanded.
TEST_F(PickListViewTest, ANewFlatEntryIsAppendedOrSortedInAndSelected) {
  Show(Form::Flat);
  Add(view.Root(), u"Zeitschrift"_s);
  view.ShowNewEntry(u"Atlas"_s, 0, false);
  EXPECT_EQ(Names(view.Root()), (std::vector<QString>{u"Zeitschrift"_s, u"Atlas"_s}));
  EXPECT_EQ(view.Selected()->text(0), u"Atlas"_s);

  // takeChildren detaches the entries and qDeleteAll frees them, so the second half starts from an
  // empty root.
  qDeleteAll(view.Root()->takeChildren());
  Show(Form::MediaKinds);
  Add(view.Root(), u"Atlas"_s);
  Add(view.Root(), u"Zeitschrift"_s);
  view.ShowNewEntry(u"Buch"_s, 7, true);
  EXPECT_EQ(Names(view.Root()), (std::vector<QString>{u"Atlas"_s, u"Buch"_s, u"Zeitschrift"_s}));
  EXPECT_EQ(PickListView::Id(view.Selected()), 7);
  EXPECT_TRUE(view.Root()->isExpanded());
}

// The entry removed from three siblings A, B, C of a tree and the entry selected after it.
struct RemovedEntry {
  int removed;
  QString selected;
};

// Lets gtest print a parameter as "removed -> selected" when a case fails.
std::ostream& operator<<(std::ostream& out, const RemovedEntry& removal) {
  return out << removal.removed << " -> " << removal.selected.toStdString();
}

class PickListViewRemoveTest : public PickListViewTest,
                               public ::testing::WithParamInterface<RemovedEntry> {};

// Removing A (index 0) selects B, and removing B selects C. C has no next sibling, so removing it
// falls back to B.
TEST_P(PickListViewRemoveTest, InATreeTheNextSiblingElseThePreviousOneIsSelected) {
  Show(Form::Tree);
  QTreeWidgetItem* parent = Add(view.Root(), u"Standorte"_s);
  for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
    Add(parent, name);
  // Another entry is current, so that the tree's own choice on a delete decides nothing.
  tree.setCurrentItem(parent);

  // removed is an index into A, B, C as they stood before the removal.
  view.RemoveEntry(parent->child(GetParam().removed));

  ASSERT_EQ(parent->childCount(), 2);
  ASSERT_NE(view.Selected(), nullptr);
  EXPECT_EQ(view.Selected()->text(0), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Siblings, PickListViewRemoveTest,
                         ::testing::Values(RemovedEntry{0, u"B"_s}, RemovedEntry{1, u"C"_s},
                                           RemovedEntry{2, u"B"_s}));

} // namespace

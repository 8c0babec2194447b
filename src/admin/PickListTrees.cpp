/*
 * Carries out the dialog's actions on the keyword and location trees, choosing the tables by the
 * kind shown. Deletes and moves check first (child entries, linked titles or copies, the
 * operator's answer). Every write goes through the tables under ErrorGuard, and the tree items
 * change only after it succeeded, then are re-sorted and selected so the view matches the tables.
 * Keyword changes also set g_bPickListsChanged.
 */
#include "admin/PickListTrees.h"

#include "admin/PickListView.h"
#include "common/CodeEntryState.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "services/PickListImport.h"
#include "services/PickListMoves.h"
#include "ui/PickTree.h"
#include "ui/VMDialog.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

PickListTrees::PickListTrees(PickListView& view, Tables tables) : m_view(view), m_tables(tables) {}

bool PickListTrees::IsKeywords() const { return m_view.ShownKind().kind == VMDialog::kKeywordKind; }

void PickListTrees::Add(const QString& name) {
  QTreeWidgetItem* parent = m_view.Selected();
  // The selected entry becomes the parent; the new row is written below it in the table before the
  // tree shows it.
  const int32_t parentId = PickListView::Id(parent);
  const int32_t id =
      IsKeywords()
          ? PickListImport::AddKeyword(m_tables.keywords, m_tables.keyTree, name, parentId)
          : PickListImport::AddLocation(m_tables.locations, m_tables.locTree, name, parentId);
  // A negative id means nothing was written, so the tree stays unchanged.
  if (id < 0) return;
  m_view.Tree().InsertSorted(parent, name, id);
  m_view.Tree().ExpandItem(parent);
}

void PickListTrees::Edit(QTreeWidgetItem* item, const QString& name) {
  const int32_t id = PickListView::Id(item);
  // FindID positions the table on the entry; if the entry is missing or the edit throws, written
  // is false and the item keeps its text.
  const bool written = IsKeywords()
                           ? m_tables.keywords.FindID(id) &&
                                 ErrorGuard::Succeeded([&] { m_tables.keywords.Edit(name); })
                           : m_tables.locations.FindID(id) &&
                                 ErrorGuard::Succeeded([&] { m_tables.locations.Edit(name); });
  if (!written) return;
  item->setText(0, name);
  // A rename can change the entry's place among its siblings; the item is selected again after the
  // sort.
  m_view.Tree().SortChildren(item->parent());
  m_view.Tree().setCurrentItem(item);
  if (IsKeywords()) g_bPickListsChanged = true;
}

void PickListTrees::Delete(QTreeWidgetItem* item) {
  if (IsKeywords())
    DeleteKeyword(item);
  else
    DeleteLocation(item);
}

void PickListTrees::DeleteKeyword(QTreeWidgetItem* item) {
  const int32_t id = PickListView::Id(item);
  // -1 means no child row; with any child the keyword stays.
  if (m_tables.keyTree.FindFirstChild(id) != -1) {
    m_view.Notice(u"Diesem Schlagwort sind noch andere Schlagwörter untergeordnet. Es "
                  u"kann deshalb nicht gelöscht werden."_s);
    return;
  }
  // With linked titles, Ask returns 1 for its first button, "Abbruch", and the delete is dropped;
  // "Löschen" goes on.
  if (m_tables.books.Find(QString(), 2, QString::number(id)) > 0 &&
      m_view.Ask(u"Es existieren noch Medientitel mit einer Zuweisung zu diesem Schlagwort. "
                 u"Diese Zuweisungen würden auch gelöscht werden. Wollen Sie es trotzdem "
                 u"löschen ?"_s,
                 u"Abbruch"_s, u"Löschen"_s) == 1)
    return;
  // The tree row and the titles' links go with it (the database's cascading relations).
  if (!m_tables.keywords.FindID(id) || !m_tables.keywords.Delete()) return;
  m_view.RemoveEntry(item);
  g_bPickListsChanged = true;
}

void PickListTrees::DeleteLocation(QTreeWidgetItem* item) {
  const int32_t id = PickListView::Id(item);
  // The rows the table holds now: the selection still counts the rows deleted since it was read.
  const int32_t rows = m_tables.locTree.Count();
  // A negative count means the count failed: nothing happens, without a notice.
  if (rows < 0) return;
  if (rows <= 2) {
    m_view.Notice(u"Es muß mindestens ein Standort eingetragen sein !"_s);
    return;
  }
  if (m_tables.locTree.FindFirstChild(id) != -1) {
    m_view.Notice(u"Diesem Standort sind noch andere Standorte untergeordnet. Er kann "
                  u"deshalb nicht gelöscht werden."_s);
    return;
  }
  // Unlike a keyword, a location that copies still use is refused outright, with no question.
  if (m_tables.books.Find(u" AND LocationID="_s + QString::number(id), 2) > 0) {
    m_view.Notice(u"Es existieren noch Medienexemplare mit diesem Standort. Er kann "
                  u"deswegen nicht gelöscht werden."_s);
    return;
  }
  // The tree row and the coordinates go with it (the database's cascading relations).
  if (!m_tables.locations.FindID(id) || !m_tables.locations.Delete()) return;
  m_view.RemoveEntry(item);
}

// Moves.

void PickListTrees::Move(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  // Both ids are read before anything changes, because source is deleted at the end.
  const int32_t sourceId = PickListView::Id(source);
  const int32_t targetId = PickListView::Id(target);
  const bool keywords = IsKeywords();
  // A target within the source's subtree is refused with a beep, before any question.
  if (keywords ? PickListMoves::InsideSubtree(m_tables.keyTree, sourceId, targetId)
               : PickListMoves::InsideSubtree(m_tables.locTree, sourceId, targetId)) {
    PickListView::Beep();
    return;
  }
  if (m_view.Ask(u"Wollen Sie '"_s + source->text(0) + u"' nach '"_s + target->text(0) +
                     u"' verschieben ?"_s,
                 u"Nein"_s, u"Ja"_s) == 1)
    return;
  const bool written = ErrorGuard::Succeeded([&] {
    if (keywords) {
      // Only the source's own tree row is written, with the target's id; the rows below it still
      // hang on the source.
      if (m_tables.keyTree.FindID(sourceId)) m_tables.keyTree.Edit(targetId);
    } else if (m_tables.locTree.FindID(sourceId)) {
      m_tables.locTree.Edit(targetId);
    }
  });
  if (!written) return;
  PickTree& tree = m_view.Tree();
  // The moved entry is built anew under the target from the source's text and id, and its subtree
  // is then filled from the tables, because the old items go with source.
  QTreeWidgetItem* moved = tree.InsertSorted(target, source->text(0), sourceId);
  // The pick-lists dialog shows the keyword tree whole.
  if (keywords)
    tree.FillKeywords(m_tables.keyTree, m_tables.keywords, sourceId, moved, true);
  else
    tree.FillLocations(m_tables.locTree, m_tables.locations, sourceId, moved);
  tree.ExpandItem(target);
  // Deleting the old item also deletes its child items, which the new ones have replaced.
  delete source;
  tree.setCurrentItem(moved);
  if (keywords) g_bPickListsChanged = true;
}

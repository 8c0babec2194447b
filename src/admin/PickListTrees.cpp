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
  if (IsKeywords())
    AddKeyword(name);
  else
    AddLocation(name);
}

void PickListTrees::Edit(QTreeWidgetItem* item, const QString& name) {
  if (IsKeywords())
    EditKeyword(item, name);
  else
    EditLocation(item, name);
}

void PickListTrees::Delete(QTreeWidgetItem* item) {
  if (IsKeywords())
    DeleteKeyword(item);
  else
    DeleteLocation(item);
}

void PickListTrees::Move(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  if (IsKeywords())
    MoveKeyword(source, target);
  else
    MoveLocation(source, target);
}

// New entries.

void PickListTrees::AddKeyword(const QString& name) {
  QTreeWidgetItem* parent = m_view.Selected();
  const int32_t id = PickListImport::AddKeyword(m_tables.keywords, m_tables.keyTree, name,
                                                PickListView::Id(parent));
  if (id < 0) return;
  m_view.Tree().InsertSorted(parent, name, id);
  m_view.Tree().ExpandItem(parent);
}

void PickListTrees::AddLocation(const QString& name) {
  QTreeWidgetItem* parent = m_view.Selected();
  const int32_t id = PickListImport::AddLocation(m_tables.locations, m_tables.locTree, name,
                                                 PickListView::Id(parent));
  if (id < 0) return;
  m_view.Tree().InsertSorted(parent, name, id);
  m_view.Tree().ExpandItem(parent);
}

// Edits.

void PickListTrees::EditKeyword(QTreeWidgetItem* item, const QString& name) {
  if (!m_tables.keywords.FindID(PickListView::Id(item)) ||
      !ErrorGuard::Succeeded([&] { m_tables.keywords.Edit(name); }))
    return;
  item->setText(0, name);
  m_view.Tree().SortChildren(item->parent());
  m_view.Tree().setCurrentItem(item);
  g_bPickListsChanged = true;
}

void PickListTrees::EditLocation(QTreeWidgetItem* item, const QString& name) {
  if (!m_tables.locations.FindID(PickListView::Id(item)) ||
      !ErrorGuard::Succeeded([&] { m_tables.locations.Edit(name); }))
    return;
  item->setText(0, name);
  m_view.Tree().SortChildren(item->parent());
  m_view.Tree().setCurrentItem(item);
}

// Deletions.

void PickListTrees::DeleteKeyword(QTreeWidgetItem* item) {
  const int32_t id = PickListView::Id(item);
  if (m_tables.keyTree.FindFirstChild(id) != -1) {
    m_view.Notice(u"Diesem Schlagwort sind noch andere Schlagwörter untergeordnet. Es "
                  u"kann deshalb nicht gelöscht werden."_s);
    return;
  }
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

template <class Write, class Fill>
bool PickListTrees::MoveEntry(QTreeWidgetItem* source, QTreeWidgetItem* target, Write&& write,
                              Fill&& fill) {
  if (m_view.Ask(u"Wollen Sie '"_s + source->text(0) + u"' nach '"_s + target->text(0) +
                     u"' verschieben ?"_s,
                 u"Nein"_s, u"Ja"_s) == 1)
    return false;
  if (!ErrorGuard::Succeeded(write)) return false;
  const int32_t sourceId = PickListView::Id(source);
  QTreeWidgetItem* moved = m_view.Tree().InsertSorted(target, source->text(0), sourceId);
  fill(sourceId, moved);
  m_view.Tree().ExpandItem(target);
  delete source;
  m_view.Tree().setCurrentItem(moved);
  return true;
}

void PickListTrees::MoveKeyword(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  const int32_t sourceId = PickListView::Id(source);
  const int32_t targetId = PickListView::Id(target);
  if (PickListMoves::InsideSubtree(m_tables.keyTree, sourceId, targetId)) {
    PickListView::Beep();
    return;
  }
  const bool moved = MoveEntry(
      source, target,
      [&] {
        if (m_tables.keyTree.FindID(sourceId)) m_tables.keyTree.Edit(targetId);
      },
      // The pick-lists dialog shows the keyword tree whole.
      [this](int32_t id, QTreeWidgetItem* item) {
        m_view.Tree().FillKeywords(m_tables.keyTree, m_tables.keywords, id, item, true);
      });
  if (moved) g_bPickListsChanged = true;
}

void PickListTrees::MoveLocation(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  const int32_t sourceId = PickListView::Id(source);
  const int32_t targetId = PickListView::Id(target);
  if (PickListMoves::InsideSubtree(m_tables.locTree, sourceId, targetId)) {
    PickListView::Beep();
    return;
  }
  MoveEntry(
      source, target,
      [&] {
        if (m_tables.locTree.FindID(sourceId)) m_tables.locTree.Edit(targetId);
      },
      [this](int32_t id, QTreeWidgetItem* item) {
        m_view.Tree().FillLocations(m_tables.locTree, m_tables.locations, id, item);
      });
}

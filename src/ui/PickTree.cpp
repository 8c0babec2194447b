/*
 * Implements the pick-list tree on a single-column QTreeWidget. Entries are inserted among their
 * siblings by binary search under JetText's comparison, and each keeps its id in column 0 under
 * Qt::UserRole. The keyword and location fills walk a parent-child table level by level through
 * FillLevel and look up each child's name in a separate names table. Expanding done by the program
 * runs with m_quiet set, so the itemExpanded and itemCollapsed handlers emit nothing. Each such
 * section saves and restores the earlier flag, so sections can nest.
 */
#include "ui/PickTree.h"

#include "data/engine/JetText.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// The sign of JetText::Compare over both UTF-8 byte strings is the one order that InsertSorted and
// SortChildren share.
int CompareNames(const QString& a, const QString& b) {
  const QByteArray ua = a.toUtf8();
  const QByteArray ub = b.toUtf8();
  return JetText::Compare(ua.constData(), static_cast<size_t>(ua.size()), ub.constData(),
                          static_cast<size_t>(ub.size()));
}

} // namespace

PickTree::PickTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Entries are shown whole: the one column is as wide as its widest entry, and the tree scrolls
  // sideways when that is wider than the tree.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (!m_quiet) emit ExpandedByUser(item, true);
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!m_quiet) emit ExpandedByUser(item, false);
  });
}

QTreeWidgetItem* PickTree::InsertSorted(QTreeWidgetItem* parent, const QString& text, int64_t id) {
  const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
  const auto sibling = [&](int i) {
    return parent != nullptr ? parent->child(i) : topLevelItem(i);
  };
  // Binary search for the first sibling that sorts after text.
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = (low + high) / 2;
    // Using <= 0 moves past equal names, so a new entry lands after siblings of the same name. For
    // example, with siblings A, B, B, C and text B, low goes to 3 and then high comes down to 3,
    // so the entry is inserted before C.
    if (CompareNames(sibling(middle)->text(0), text) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  auto* item = new QTreeWidgetItem(QStringList{text});
  // The id is stored as qint64, so ItemData reads all 64 bits back with toLongLong.
  item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(id));
  if (parent != nullptr)
    parent->insertChild(low, item);
  else
    insertTopLevelItem(low, item);
  return item;
}

int64_t PickTree::ItemData(const QTreeWidgetItem* item) {
  // A null item yields 0.
  return item != nullptr ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void PickTree::ExpandItem(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  // std::exchange keeps the earlier value, so a call made while SortChildren has set the flag
  // leaves it set.
  const bool quiet = std::exchange(m_quiet, true);
  item->setExpanded(true);
  m_quiet = quiet;
}

void PickTree::EnsureVisible(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  // Walks from the nearest parent up to the top, opening each ancestor without reporting it.
  for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
    ExpandItem(up);
  scrollToItem(item);
}

void PickTree::SortChildren(QTreeWidgetItem* parent) {
  if (parent == nullptr) return;
  // Remembered first, so it can be made current again once the children have been taken out and
  // put back.
  QTreeWidgetItem* current = currentItem();
  const bool quiet = std::exchange(m_quiet, true);
  // Taking the children closes every entry below them: what was open is opened again.
  QList<QTreeWidgetItem*> open;
  // The lambda passes itself in as self so it can recurse. It collects the open entries at every
  // depth below parent, not only the direct children.
  const auto collectOpen = [&open](QTreeWidgetItem* item, const auto& self) -> void {
    for (int i = 0; i < item->childCount(); ++i) {
      QTreeWidgetItem* child = item->child(i);
      if (child->isExpanded()) open.append(child);
      self(child, self);
    }
  };
  collectOpen(parent, collectOpen);
  QList<QTreeWidgetItem*> children = parent->takeChildren();
  // A stable sort keeps entries with equal names in their present order.
  std::stable_sort(children.begin(), children.end(),
                   [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                     return CompareNames(a->text(0), b->text(0)) < 0;
                   });
  parent->addChildren(children);
  // These are reopened while m_quiet is still set, so no ExpandedByUser is emitted for them.
  for (QTreeWidgetItem* item : open)
    item->setExpanded(true);
  m_quiet = quiet;
  if (current != nullptr) setCurrentItem(current);
}

template <class Tree, class Names>
QTreeWidgetItem* PickTree::FillLevel(Tree& tree, Names& names, int32_t parentId,
                                     QTreeWidgetItem* parent, bool whole) {
  // Ends as the last entry inserted in walk order, which is the deepest one of the final branch
  // when whole is set. It stays null when no child of parentId has a name.
  QTreeWidgetItem* last = nullptr;
  for (int32_t child = tree.FindFirstChild(parentId); child != -1;
       child = tree.FindNextChild(child, parentId)) {
    // A tree row whose name no longer exists is no entry.
    if (!names.FindID(child)) continue;
    QTreeWidgetItem* item = InsertSorted(parent, names.GetName(), child);
    last = item;
    if (whole) {
      // With a null parent this returns at once, so top-level entries need no opening.
      ExpandItem(parent);
      if (QTreeWidgetItem* below = FillLevel(tree, names, child, item, true)) last = below;
    } else if (tree.FindFirstChild(child) != -1) {
      item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
  }
  return last;
}

void PickTree::FillKeywords(KeyTree& tree, Keywords& keywords, int32_t parentId,
                            QTreeWidgetItem* parent, bool whole) {
  QTreeWidgetItem* last = FillLevel(tree, keywords, parentId, parent, whole);
  // Every entry of a whole tree is shown opened up to it; the view ends on the last one.
  if (whole && last != nullptr) EnsureVisible(last);
}

void PickTree::FillLocations(LocTree& tree, Locations& locations, int32_t parentId,
                             QTreeWidgetItem* parent) {
  if (QTreeWidgetItem* last = FillLevel(tree, locations, parentId, parent, true))
    EnsureVisible(last);
}

void PickTree::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  QTreeWidgetItem* item = itemAt(pos);
  if (item == nullptr || event->button() != Qt::LeftButton) {
    QTreeWidget::mousePressEvent(event);
    return;
  }
  const QRect label = visualItemRect(item);
  const bool onLabel = label.contains(pos);
  // A press lies on the button when it falls within one indentation step left of the label. For
  // example, a label starting at x=60 with an indentation of 20 makes x from 40 to 59 a button
  // hit.
  const bool onButton =
      !onLabel && pos.x() < label.left() && pos.x() >= label.left() - indentation();
  // Emitted before the base handler toggles the entry.
  if (onButton) emit ButtonClicked(item);
  QTreeWidget::mousePressEvent(event);
  // Emitted after the base handler, once the entry is already current.
  if (onLabel) emit LabelClicked(item);
}

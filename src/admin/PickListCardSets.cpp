/*
 * Writes the label or card set list through CardSets and CardSetLayouts. Sets sit directly below
 * the root, and each set's children are layout lines whose text begins with the bracketed amount.
 * Edit tells the two apart by depth and sends layout lines to EditAmount, which adds, changes or
 * removes the set's row for that layout according to the new amount. NameTaken scans only the sets
 * of the shown type, so names are unique per type.
 */
#include "admin/PickListCardSets.h"

#include "admin/PickListView.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "ui/PickTree.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// The name of the set that label and card printing fall back to.
const QString kStandardCardSet = u"Standard"_s;

} // namespace

PickListCardSets::PickListCardSets(PickListView& view, CardSets& cardSets,
                                   CardSetLayouts& cardSetLayouts)
    : m_view(view), m_cardSets(cardSets), m_cardSetLayouts(cardSetLayouts) {}

int16_t PickListCardSets::SetType() const { return m_view.ShownKind().kind == 136 ? 0 : 1; }

bool PickListCardSets::NameTaken(const QString& name, int32_t otherId) {
  // SelectType yields the number of sets of the type, and SetPos moves the cursor to each in turn.
  for (int32_t i = 0, n = m_cardSets.SelectType(SetType()); i < n; ++i) {
    m_cardSets.SetPos(i);
    if (m_cardSets.GetCardSetID() != otherId &&
        m_cardSets.GetName().compare(name, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void PickListCardSets::Add(const QString& name) {
  if (NameTaken(name, -1)) {
    m_view.RefuseDuplicate();
    return;
  }
  if (m_cardSets.Add(SetType(), name) >= 0) m_view.Refill();
}

void PickListCardSets::Edit(QTreeWidgetItem* item, const QString& name) {
  QTreeWidgetItem* set = item->parent();
  // An item whose parent has its own parent is a layout line two levels down.
  if (set->parent() != nullptr) {
    EditAmount(item, name);
    return;
  }
  const int32_t id = PickListView::Id(item);
  if (NameTaken(name, id)) {
    m_view.RefuseDuplicate();
    return;
  }
  // The standard set is recognised by its shown text, after the duplicate check.
  if (item->text(0) == kStandardCardSet) {
    m_view.Notice(u"Sie können das Standard-Kartenset nicht umbenennen !"_s);
    return;
  }
  // Succeeded turns a failed write into false; the item then keeps its old name.
  if (!m_cardSets.FindID(id) || !ErrorGuard::Succeeded([&] { m_cardSets.Edit(name); })) return;
  item->setText(0, name);
  m_view.Tree().SortChildren(set);
}

void PickListCardSets::EditAmount(QTreeWidgetItem* item, const QString& typed) {
  // The set's amount of that layout, 16 bits; anything else is a typo.
  bool number = false;
  const int amount = typed.toInt(&number);
  if (!number || amount < 0 || amount > 32767) {
    PickListView::Beep();
    return;
  }
  const QString shown = item->text(0);
  // Example: for "[3] Karte" the part before ']' is "[3", and dropping its first character leaves
  // "3".
  const int old = shown.section(u']', 0, 0).mid(1).toInt();
  // An unchanged amount writes nothing.
  if (amount == old) return;
  const int32_t layoutId = PickListView::Id(item);
  m_cardSetLayouts.SelectCardSet(PickListView::Id(item->parent()));
  const bool inSet = m_cardSetLayouts.FindLayout(layoutId);
  const bool written = ErrorGuard::Succeeded([&] {
    // Amount 0 removes the layout from the set (nothing to do if it wasn't in it); any other
    // amount changes the existing row or adds a new one.
    if (amount == 0) {
      if (inSet) m_cardSetLayouts.Delete();
    } else if (inSet) {
      m_cardSetLayouts.Edit(static_cast<int16_t>(amount));
    } else {
      m_cardSetLayouts.Add(layoutId, static_cast<int16_t>(amount));
    }
  });
  // Example: "[3] Karte" with 5 typed becomes "[5] Karte"; the text after "] " keeps the layout
  // name.
  if (written)
    item->setText(0, u"["_s + QString::number(amount) + u"] "_s + shown.section(u"] "_s, 1));
}

void PickListCardSets::Delete(QTreeWidgetItem* item) {
  // Layout lines are not deleted here; an amount of 0 removes them instead.
  if (item->parent()->parent() != nullptr) {
    PickListView::Beep();
    return;
  }
  if (item->text(0) == kStandardCardSet) {
    m_view.Notice(u"Sie können das Standard-Kartenset nicht löschen !"_s);
    return;
  }
  if (!m_cardSets.FindID(PickListView::Id(item)) || !m_cardSets.Delete()) return;
  m_view.RemoveEntry(item);
}

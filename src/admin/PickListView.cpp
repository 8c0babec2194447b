/*
 * Wraps the dialog's tree and window for the action classes. It reads entries and their ids, turns
 * the tree into leveled lines for export and printing, inserts and removes entries while keeping a
 * selection, and shows questions and notices with the dialog as parent. The kind set by SetKind
 * decides how names are stripped and whether a removal selects a neighbour.
 */
#include "admin/PickListView.h"

#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/TextTypes.h"
#include "platform/Platform.h"
#include "ui/PickTree.h"
#include "ui/VMMessageDlg.h"

#include <QTreeWidgetItem>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

PickListView::PickListView(PickTree& tree, QWidget& dialog, std::function<void()> refill)
    : m_tree(tree), m_dialog(dialog), m_refill(std::move(refill)) {}

bool PickListView::IsBackupPaths() const { return m_kind.textType == TextTypes::BackupPaths; }

QTreeWidgetItem* PickListView::Root() const { return m_tree.topLevelItem(0); }

QTreeWidgetItem* PickListView::Selected() const { return m_tree.currentItem(); }

int32_t PickListView::Id(const QTreeWidgetItem* item) {
  // The item's stored number narrowed to int32_t, the type the actions pass ids as.
  return static_cast<int32_t>(PickTree::ItemData(item));
}

QString PickListView::StoredName(const QTreeWidgetItem* item) const {
  QString name = item->text(0);
  // Only the default media kind loses its mark: "Buch   (Standard)" becomes "Buch"; any other name
  // comes back as shown.
  if (m_kind.form == Form::MediaKinds && Id(item) == g_pConfigSet->m_Misc_StdMediumID &&
      name.endsWith(kStandardMark))
    name.chop(kStandardMark.size());
  return name;
}

std::vector<PickListTextFile::ExportLine> PickListView::Lines() const {
  std::vector<PickListTextFile::ExportLine> lines;
  // std::function lets the lambda call itself. For root → A → A1 and root → B, the lines are A at
  // 0, A1 at 1 and B at 0.
  const std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item,
                                                                    int level) {
    for (int i = 0; i < item->childCount(); ++i) {
      const QTreeWidgetItem* child = item->child(i);
      lines.push_back({level, StoredName(child)});
      walk(child, level + 1);
    }
  };
  // Without a root item the result is empty.
  if (QTreeWidgetItem* root = Root()) walk(root, 0);
  return lines;
}

void PickListView::ShowNewEntry(const QString& name, int64_t id, bool sorted) {
  QTreeWidgetItem* root = Root();
  QTreeWidgetItem* item = nullptr;
  if (sorted) {
    item = m_tree.InsertSorted(root, name, id);
  } else {
    item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(id));
    root->addChild(item);
  }
  m_tree.ExpandItem(root);
  m_tree.setCurrentItem(item);
}

void PickListView::RemoveEntry(QTreeWidgetItem* item) {
  QTreeWidgetItem* parent = item->parent();
  QTreeWidgetItem* next = nullptr;
  if (m_kind.form == Form::Tree && parent != nullptr) {
    // The neighbour is chosen before the delete, while item still has its index. child() out of
    // range gives null, so the last child falls back to its previous sibling and an only child
    // leaves no selection.
    const int at = parent->indexOfChild(item);
    next = parent->child(at + 1) != nullptr ? parent->child(at + 1) : parent->child(at - 1);
  }
  delete item;
  if (next != nullptr) m_tree.setCurrentItem(next);
}

void PickListView::Beep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }

int PickListView::Ask(const QString& text, const QString& caption1, const QString& caption2) const {
  VMMessageDlg question(text, caption1, caption2, QString(), &m_dialog);
  return question.DoModal();
}

void PickListView::Notice(const QString& text) const { VMMessageDlg::ShowNotice(text, &m_dialog); }

void PickListView::RefuseDuplicate() const {
  Notice(u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s);
}

void PickListView::RefuseWithoutParent() const {
  Notice(
      u"Sie haben keinen Eintrag ausgewählt, dem der neue Eintrag untergeordnet werden soll !"_s);
}

/*
 * Carries out the dialog's actions on media kinds: each checks Media for a name clash or Books for
 * titles still using a kind, writes through Media, and changes the tree through the view only
 * after the write succeeded. The default kind lives in the settings record, so SetDefault writes
 * there and then rebuilds the whole list.
 */
#include "admin/PickListMediaKinds.h"

#include "admin/PickListView.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Media.h"
#include "ui/PickTree.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

PickListMediaKinds::PickListMediaKinds(PickListView& view, Media& media, Books& books)
    : m_view(view), m_media(media), m_books(books) {}

void PickListMediaKinds::Add(const QString& name) {
  // Loads every kind, so the name search below covers the whole table and not an earlier
  // selection.
  m_media.SelectAll();
  if (m_media.FindName(name, true)) {
    m_view.RefuseDuplicate();
    return;
  }
  const int32_t id = m_media.Add(name);
  // A negative id from Add leaves the tree as it is.
  if (id >= 0) m_view.ShowNewEntry(name, id, true);
}

void PickListMediaKinds::Edit(QTreeWidgetItem* item, const QString& name) {
  const QString old = m_view.StoredName(item);
  m_media.SelectAll();
  // A name found that is the entry's own in other case is no clash: renaming "Buch" to "BUCH"
  // finds "Buch", which equals old ignoring case, so the edit goes on.
  if (m_media.FindName(name, true) && m_media.GetName().compare(old, Qt::CaseInsensitive) != 0) {
    m_view.RefuseDuplicate();
    return;
  }
  const int32_t id = PickListView::Id(item);
  if (!m_media.FindID(id) || !ErrorGuard::Succeeded([&] { m_media.Edit(name); })) return;
  // The default kind gets its mark back after the rename.
  item->setText(0,
                id == g_pConfigSet->m_Misc_StdMediumID ? name + PickListView::kStandardMark : name);
  m_view.Tree().SortChildren(item->parent());
}

void PickListMediaKinds::Delete(QTreeWidgetItem* item) {
  const int32_t id = PickListView::Id(item);
  if (m_books.Find(u" AND MediumID="_s + QString::number(id), 2) > 0) {
    m_view.Notice(u"Es existieren noch Medientitel mit Zuweisungen zu diesem Eintrag. "
                  u"Der Eintrag kann deswegen nicht gelöscht werden."_s);
    return;
  }
  if (id == g_pConfigSet->m_Misc_StdMediumID) {
    m_view.Notice(u"Der Standard-Eintrag kann nicht gelöscht werden !"_s);
    return;
  }
  if (!m_media.FindID(id) || !m_media.Delete()) return;
  m_view.RemoveEntry(item);
}

void PickListMediaKinds::SetDefault() {
  QTreeWidgetItem* item = m_view.Selected();
  if (item == nullptr || item->parent() == nullptr || g_pConfig == nullptr) {
    PickListView::Beep();
    return;
  }
  try {
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_StdMediumID = PickListView::Id(item);
    g_pConfig->Update();
  } catch (const DbException& error) {
    g_pConfig->CancelUpdate();
    ErrorGuard::ShowDbError(error);
    return;
  }
  // Read before Refill, which rebuilds the tree and so deletes item.
  const int32_t id = PickListView::Id(item);
  m_view.Refill();
  // The new default stays selected.
  QTreeWidgetItem* root = m_view.Root();
  for (int i = 0; i < root->childCount(); ++i)
    if (PickListView::Id(root->child(i)) == id) m_view.Tree().setCurrentItem(root->child(i));
}

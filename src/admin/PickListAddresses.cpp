/*
 * Carries out the pick-list writes for addresses against the Address and Books tables and mirrors
 * each successful write in the tree that PickListView shows. Add and Edit refuse a name another
 * address already has; Delete refuses the last entry and any address a medium still refers to.
 * OpenAddressData hands the selected entry to the address dialog and copies the stored name back.
 */
#include "admin/PickListAddresses.h"

#include "admin/PickListView.h"
#include "admin/VMAddressDlg.h"
#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "platform/Platform.h"
#include "ui/PickTree.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

PickListAddresses::PickListAddresses(PickListView& view, Address& address, Books& books)
    : m_view(view), m_address(address), m_books(books) {}

void PickListAddresses::Add(const QString& name) {
  // -1 excludes no row, so any address with this name counts as a duplicate; Edit passes the
  // entry's own id instead.
  if (m_address.FindOtherName(name, -1)) {
    m_view.RefuseDuplicate();
    return;
  }
  const int32_t id = m_address.Add(name, {}, {}, {}, {}, {});
  // A negative id means the row was not added, and the tree is left alone.
  if (id >= 0) m_view.ShowNewEntry(name, id, true);
}

void PickListAddresses::Edit(QTreeWidgetItem* item, const QString& name) {
  const int32_t id = PickListView::Id(item);
  if (m_address.FindOtherName(name, id)) {
    m_view.RefuseDuplicate();
    return;
  }
  if (!m_address.FindID(id)) return;
  QString oldName, address, postal, telephone, fax, comments;
  // The other fields are read back and written unchanged, so only the name changes.
  m_address.GetFields(oldName, address, postal, telephone, fax, comments);
  if (!m_address.Edit(name, address, postal, telephone, fax, comments)) return;
  item->setText(0, name);
  m_view.Tree().SortChildren(item->parent());
}

void PickListAddresses::Delete(QTreeWidgetItem* item) {
  // The root's only child is the last address left.
  if (m_view.Root()->childCount() == 1) {
    m_view.Notice(u"Es muß mindestens einen Eintrag geben !"_s);
    return;
  }
  const QString id = QString::number(PickListView::Id(item));
  // Any medium naming this address as owner, dealer or recipient blocks the deletion.
  if (m_books.Find(u" AND (OwnerID="_s + id + u" OR DealerID="_s + id + u" OR RecipientID="_s + id +
                       u')',
                   2) > 0) {
    m_view.Notice(u"Es existieren noch Medien mit Zuweisungen zu diesem Eintrag. Der "
                  u"Eintrag kann deswegen nicht gelöscht werden."_s);
    return;
  }
  if (!m_address.FindID(PickListView::Id(item)) || !m_address.Delete()) return;
  m_view.RemoveEntry(item);
}

void PickListAddresses::OpenAddressData() {
  QTreeWidgetItem* item = m_view.Selected();
  // No selection, the root entry itself or an id no longer in the table beeps and opens nothing.
  if (item == nullptr || item->parent() == nullptr || !m_address.FindID(PickListView::Id(item))) {
    PickListView::Beep();
    return;
  }
  // The address dialog works on the dialog's address object, at the entry found.
  VMAddressDlg address(m_view.Dialog());
  // On cancel the entry keeps its shown name.
  if (address.DoModal() != IDOK) return;
  item->setText(0, address.m_strName);
  m_view.Tree().SortChildren(item->parent());
}

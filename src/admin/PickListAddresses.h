#pragma once

#include "admin/PickListEntries.h"

#include <QString>

class Address;
class Books;
class PickListView;
class QTreeWidgetItem;

// The addresses (owners, dealers, recipients of the media): their names in the list, and their
// fields in the address dialog. An address some medium names stays, and so does the last one.
class PickListAddresses : public PickListEntries {
public:
  PickListAddresses(PickListView& view, Address& address, Books& books);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;
  // The address dialog of the selected entry; the entry shows the name only once it was stored.
  void OpenAddressData();

private:
  PickListView& m_view;
  Address& m_address;
  Books& m_books;
};

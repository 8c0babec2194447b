#pragma once

#include "admin/PickListEntries.h"

#include <QString>

class Books;
class Media;
class PickListView;
class QTreeWidgetItem;

// The media kinds, in alphabetical order, and the default kind (marked "(Standard)") that new
// titles get. The default and a kind some title has stay.
class PickListMediaKinds : public PickListEntries {
public:
  PickListMediaKinds(PickListView& view, Media& media, Books& books);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;
  // Makes the selected kind the default; the new default stays selected.
  void SetDefault();

private:
  PickListView& m_view;
  Media& m_media;
  Books& m_books;
};

#pragma once

#include "admin/PickListEntries.h"

#include <QString>

#include <cstdint>
#include <functional>

class Books;
class CardSetLayouts;
class CardSets;
class Holidays;
class Media;
class PickListView;
class QTreeWidgetItem;

// The entries of the flat lists: the text lists (backup paths chosen as folders), the media kinds
// with their default, the label and card sets with the amounts of their layouts, and the holiday
// periods (their own dialog asks for them).
class PickListFlatEntries : public PickListEntries {
public:
  struct Tables {
    Media& media;
    CardSets& cardSets;
    CardSetLayouts& cardSetLayouts;
    Books& books;
    Holidays& holidays;
  };

  // refill shows the list anew from the tables.
  PickListFlatEntries(PickListView& view, Tables tables, std::function<void()> refill);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;
  // Makes the selected media kind the default; the new default stays selected.
  void SetDefault();

private:
  // The folder chosen for a backup path, with its closing "/"; "" when none was (or refused).
  QString ChooseBackupPath();

  void AddText(int16_t typeId, const QString& name);
  void AddMedium(const QString& name);
  void AddCardSet(const QString& name);
  void EditText(int16_t typeId, QTreeWidgetItem* item, const QString& name);
  void EditMedium(QTreeWidgetItem* item, const QString& name);
  void EditCardSet(QTreeWidgetItem* item, const QString& name);
  void EditHoliday(QTreeWidgetItem* item);
  void DeleteText(int16_t typeId, QTreeWidgetItem* item);
  void DeleteMedium(QTreeWidgetItem* item);
  void DeleteCardSet(QTreeWidgetItem* item);
  void DeleteHoliday(QTreeWidgetItem* item);
  // The type of the card sets shown (the list of field 136 holds type 0, the other type 1).
  int16_t CardSetType() const;

  PickListView& m_view;
  Tables m_tables;
  std::function<void()> m_refill;
};

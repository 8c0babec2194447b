#pragma once

#include "admin/PickListEntries.h"

#include <QString>

#include <cstdint>

class CardSetLayouts;
class CardSets;
class PickListView;
class QTreeWidgetItem;

// The label sets or the card sets, in alphabetical order, each with its layouts below it shown
// as "[amount] layout". A set is added, renamed or deleted by its name (the set "Standard" that
// printing falls back to stays as it is); a layout line takes the amount the set prints of it.
class PickListCardSets : public PickListEntries {
public:
  PickListCardSets(PickListView& view, CardSets& cardSets, CardSetLayouts& cardSetLayouts);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;

private:
  // The type of the sets shown (the list of field 136 holds type 0, the other type 1).
  int16_t SetType() const;
  // Whether another set of the type has the name (case ignored); otherId is the set renamed.
  bool NameTaken(const QString& name, int32_t otherId);
  void EditAmount(QTreeWidgetItem* item, const QString& typed);

  PickListView& m_view;
  CardSets& m_cardSets;
  CardSetLayouts& m_cardSetLayouts;
};

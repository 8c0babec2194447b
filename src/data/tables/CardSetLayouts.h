#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/CardSetLayoutRecords.h"

#include <cstdint>

// The layouts of a card set with their print amounts. SelectCardSet chooses the set that Add
// writes to.
class CardSetLayouts : public RecordTable<CardSetLayoutRecords> {
public:
  explicit CardSetLayouts(Database* db);

  // The set's layouts become the selection; the count. Not guarded: an engine error reaches the
  // caller (and the previous set stays the one Add writes to).
  int32_t SelectCardSet(int32_t cardSetId);
  bool FindLayout(int32_t layoutId);

  int32_t GetCardSetID() const { return m_pSet->m_CardSetID; }
  int32_t GetLayoutID() const { return m_pSet->m_LayoutID; }
  int16_t GetAmount() const { return m_pSet->m_Amount; }

  // Guarded writes.
  void Add(int32_t layoutId, int16_t amount);
  void Edit(int16_t amount);
};

#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/CardSetRecords.h"

#include <QString>

#include <cstdint>

// Named sets of label and catalogue-card layouts, by type.
class CardSets : public RecordTable<CardSetRecords> {
public:
  explicit CardSets(Database* db);

  // The sets of that type become the selection; the count. Not guarded: an engine error reaches
  // the caller.
  int32_t SelectType(int16_t typeId);
  bool FindID(int32_t id);
  using RecordTable::FindName;

  int32_t GetCardSetID() const { return m_pSet->m_CardSetID; }
  int16_t GetTypeID() const { return m_pSet->m_TypeID; }
  QString GetName() const { return m_pSet->m_Name; }

  // Writes a new set and leaves it current; its CardSetID, -1 after an error (shown).
  int32_t Add(int16_t typeId, const QString& name);
  // Renames the current set; guarded.
  void Edit(const QString& name);
};

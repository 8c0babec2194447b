#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of CardSetsTab, bound by name in column order.
class CardSetRecords : public RecordSet {
public:
  explicit CardSetRecords(Database* db);

  int32_t m_CardSetID = 0;
  int16_t m_TypeID = 0;
  QString m_Name;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of CardSetLayoutsTab, bound by name in column order.
class CardSetLayoutRecords : public RecordSet {
public:
  explicit CardSetLayoutRecords(Database* db);

  int32_t m_CardSetID = 0;
  int32_t m_LayoutID = 0;
  int16_t m_Amount = 0;
};

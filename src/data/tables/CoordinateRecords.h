#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of CoordinatesTab, bound by name in column order.
class CoordinateRecords : public RecordSet {
public:
  explicit CoordinateRecords(Database* db);

  int32_t m_LocationID = 0;
  int16_t m_XPos = 0;
  int16_t m_YPos = 0;
};

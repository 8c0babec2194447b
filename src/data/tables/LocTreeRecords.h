#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of LocTreeTab, bound by name in column order.
class LocTreeRecords : public RecordSet {
public:
  explicit LocTreeRecords(Database* db);

  int32_t m_LocationID = 0;
  int32_t m_FatherID = 0;
};

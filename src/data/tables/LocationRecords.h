#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of LocationsTab, bound by name in column order.
class LocationRecords : public RecordSet {
public:
  explicit LocationRecords(Database* db);

  int32_t m_LocationID = 0;
  QString m_Name;
};

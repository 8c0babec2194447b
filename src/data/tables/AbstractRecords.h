#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of AbstractsTab, bound by name in column order.
class AbstractRecords : public RecordSet {
public:
  explicit AbstractRecords(Database* db);

  int32_t m_BookID = 0;
  int32_t m_UserID = 0;
  QString m_Abstract;
};

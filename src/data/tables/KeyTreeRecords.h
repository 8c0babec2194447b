#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of KeyTreeTab, bound by name in column order.
class KeyTreeRecords : public RecordSet {
public:
  explicit KeyTreeRecords(Database* db);

  int32_t m_KeywordID = 0;
  int32_t m_FatherID = 0;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of KeywordsTab, bound by name in column order.
class KeywordRecords : public RecordSet {
public:
  explicit KeywordRecords(Database* db);

  int32_t m_KeywordID = 0;
  QString m_Name;
};

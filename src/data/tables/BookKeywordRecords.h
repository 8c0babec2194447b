#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of BookKeywordsTab, bound by name in column order.
class BookKeywordRecords : public RecordSet {
public:
  explicit BookKeywordRecords(Database* db);

  int32_t m_BookID = 0;
  int32_t m_KeywordID = 0;
};

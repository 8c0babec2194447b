#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of LayoutsTab: a print layout.
class LayoutRecords : public RecordSet {
public:
  explicit LayoutRecords(Database* db);

  int32_t m_LayoutID;
  // The layout kind (LayoutKindNames).
  int16_t m_FormID;
  QString m_Name;
  int16_t m_SubtypeID;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <cstdint>

class Database;

// A row of PrintTab: one pending print of a record with a layout.
class PrintRecords : public RecordSet {
public:
  explicit PrintRecords(Database* db);

  // The InvID, BookID or UserID to print, according to the layout's kind.
  int32_t m_RecordID;
  int32_t m_LayoutID;
};

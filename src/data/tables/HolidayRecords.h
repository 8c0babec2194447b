#pragma once

#include "common/OleDate.h"
#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of HolidaysTab: one holiday period.
class HolidayRecords : public RecordSet {
public:
  explicit HolidayRecords(Database* db);

  int32_t m_HolidayID;
  OleDate m_From;
  OleDate m_Until;
  QString m_Comment;
};

#pragma once

#include "common/OleDate.h"
#include "data/engine/RecordTable.h"
#include "data/tables/HolidayRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The holiday periods, always in the order of their start.
class Holidays : public RecordTable<HolidayRecords> {
public:
  explicit Holidays(Database* db);

  bool FindID(int32_t holidayId);

  int32_t GetHolidayID() const { return m_pSet->m_HolidayID; }
  OleDate GetFrom() const { return m_pSet->m_From; }
  OleDate GetUntil() const { return m_pSet->m_Until; }
  QString GetComment() const { return m_pSet->m_Comment; }

  // Writes a new period and selects all periods again in start order; the new id, -1 after an
  // error (shown).
  int32_t Add(const OleDate& from, const OleDate& until, const QString& comment);
  // Changes the current period and selects all periods again in start order (the last one is
  // current afterwards). False after an error (shown).
  bool Edit(const OleDate& from, const OleDate& until, const QString& comment);
  using RecordTable::Delete;
};

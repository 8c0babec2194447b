#pragma once

#include "common/OleDate.h"

#include <cstdint>
#include <utility>
#include <vector>

class Database;

// One holiday period; both its first and its last day belong to it.
struct HolidayPeriod {
  OleDate from;
  OleDate until;
};

// The days on which the library is open: a weekday whose bit is set in the weekday mask
// (bit 0 Sunday ... bit 6 Saturday) that lies in no holiday period. Due dates and overdue fees
// follow this one calendar. A mask without any of bits 0 to 6 counts every weekday as open, so
// an older database with such a mask neither loops nor charges nothing.
class OpeningCalendar {
public:
  OpeningCalendar(int16_t weekdayMask, const std::vector<HolidayPeriod>& periods);

  // The calendar of the weekday mask and the holiday periods stored in HolidaysTab.
  static OpeningCalendar Load(Database& db, int16_t weekdayMask);

  // Only the day counts, not the time of day.
  bool IsOpenDay(const OleDate& day) const;
  // The first open day on or after day, at 00:00.
  OleDate NextOpenDay(const OleDate& day) const;
  // Open days among the count days that begin with first.
  int32_t CountOpenDays(const OleDate& first, int32_t count) const;

private:
  bool IsOpenWeekday(int64_t day) const;
  // The period that holds day, or nullptr.
  const std::pair<int64_t, int64_t>* PeriodOf(int64_t day) const;

  uint8_t m_weekdays;
  // Whole-day numbers, sorted by start and merged where they overlap or touch.
  std::vector<std::pair<int64_t, int64_t>> m_periods;
};

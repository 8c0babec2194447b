/*
 * Works out open days from a weekday bitmask and holiday periods. Each date is turned into a whole
 * day number, so the time of day is dropped. The constructor sorts and merges the holiday periods
 * once. Every query then checks the weekday bit and then looks the day up in the merged periods by
 * binary search. Load only gathers the rows of HolidaysTab and hands them to the constructor.
 */
#include "data/tables/OpeningCalendar.h"

#include "data/engine/Statement.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int64_t DayNumber(const OleDate& date) {
  // The floor keeps a moment late in a day on that day's number, for example 45000.75 becomes day
  // 45000.
  return static_cast<int64_t>(std::floor(date.ToLinearDays()));
}

// 0 Sunday ... 6 Saturday; day 0 (30.12.1899) was a Saturday.
int Weekday(int64_t day) { return static_cast<int>(((day % 7) + 7 + 6) % 7); }

} // namespace

OpeningCalendar::OpeningCalendar(int16_t weekdayMask, const std::vector<HolidayPeriod>& periods)
    : m_weekdays(static_cast<uint8_t>(weekdayMask & 0x7F)) {
  // With no weekday bit set, NextOpenDay would never find an open day, so an empty mask opens all
  // seven days.
  if (m_weekdays == 0) m_weekdays = 0x7F;
  std::vector<std::pair<int64_t, int64_t>> days;
  for (const HolidayPeriod& period : periods) {
    // A period missing either end, or ending before it starts, is dropped.
    if (!period.from.IsValid() || !period.until.IsValid()) continue;
    const int64_t from = DayNumber(period.from);
    const int64_t until = DayNumber(period.until);
    if (until >= from) days.emplace_back(from, until);
  }
  std::sort(days.begin(), days.end());
  for (const auto& period : days) {
    // Periods that overlap or touch are merged. For example, [10,12] and [13,15] become [10,15].
    // The max keeps [10,20] intact when [12,14] follows it.
    if (!m_periods.empty() && period.first <= m_periods.back().second + 1)
      m_periods.back().second = std::max(m_periods.back().second, period.second);
    else
      m_periods.push_back(period);
  }
}

OpeningCalendar OpeningCalendar::Load(Database& db, int16_t weekdayMask) {
  std::vector<HolidayPeriod> periods;
  Statement query(db, u"SELECT HolidaysTab.From, HolidaysTab.Until FROM HolidaysTab"_s);
  while (query.Step()) {
    // A row with a NULL bound is skipped rather than turned into a date.
    if (query.IsNull(0) || query.IsNull(1)) continue;
    periods.push_back({OleDate(query.ColumnDouble(0)), OleDate(query.ColumnDouble(1))});
  }
  return OpeningCalendar(weekdayMask, periods);
}

// Day 1 gives weekday 0 (Sunday), so bit 0 is tested. Day -1 gives weekday 5 (Friday).
bool OpeningCalendar::IsOpenWeekday(int64_t day) const { return (m_weekdays >> Weekday(day)) & 1; }

const std::pair<int64_t, int64_t>* OpeningCalendar::PeriodOf(int64_t day) const {
  // upper_bound finds the first period starting after day. Because the periods are merged and
  // disjoint, only the period just before it can hold day.
  auto after = std::upper_bound(m_periods.begin(), m_periods.end(), day,
                                [](int64_t d, const auto& period) { return d < period.first; });
  if (after == m_periods.begin()) return nullptr;
  const auto& period = *std::prev(after);
  return day <= period.second ? &period : nullptr;
}

bool OpeningCalendar::IsOpenDay(const OleDate& day) const {
  const int64_t number = DayNumber(day);
  return IsOpenWeekday(number) && PeriodOf(number) == nullptr;
}

OleDate OpeningCalendar::NextOpenDay(const OleDate& day) const {
  int64_t number = DayNumber(day);
  for (;;) {
    // A whole holiday period is skipped at once. The loop ends because the constructor leaves at
    // least one weekday bit set.
    if (const auto* period = PeriodOf(number))
      number = period->second + 1;
    else if (!IsOpenWeekday(number))
      ++number;
    else
      return OleDate::FromLinearDays(static_cast<double>(number));
  }
}

int32_t OpeningCalendar::CountOpenDays(const OleDate& first, int32_t count) const {
  int32_t open = 0;
  const int64_t start = DayNumber(first);
  // A count of 0 or less gives 0. Each day is checked on its own, with no skipping of periods.
  for (int64_t number = start; number < start + count; ++number) {
    if (IsOpenWeekday(number) && PeriodOf(number) == nullptr) ++open;
  }
  return open;
}

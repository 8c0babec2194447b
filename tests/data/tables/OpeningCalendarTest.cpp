/*
 * Tests OpeningCalendar, which decides open days from a weekday mask and a list of holiday
 * periods. Bit n of the mask opens the weekday whose GetDayOfWeek is n + 1, so 62 sets bits 1 to 5
 * and 0x7F sets all seven. A mask with none of these seven bits counts every day as open. Holidays
 * close whole days from start to end inclusive, and NextOpenDay and CountOpenDays apply both
 * rules.
 */
#include "data/tables/OpeningCalendar.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kMondayToFriday = 62;

OleDate Day(int year, int month, int day) { return OleDate(year, month, day); }

} // namespace

TEST(OpeningCalendarTest, WeekdayBitsFollowTheCalendarsWeekday) {
  // Each single-day mask opens exactly the weekday GetDayOfWeek names.
  for (int bit = 0; bit < 7; ++bit) {
    const OpeningCalendar calendar(static_cast<int16_t>(1 << bit), {});
    // Two weeks, so each weekday is checked twice.
    for (int d = 1; d <= 14; ++d) {
      const OleDate date = Day(2024, 5, d);
      EXPECT_EQ(calendar.IsOpenDay(date), date.GetDayOfWeek() - 1 == bit) << bit << " " << d;
    }
  }
  // Dates before 30.12.1899 have the same weekdays.
  const OpeningCalendar saturdays(1 << 6, {});
  EXPECT_TRUE(saturdays.IsOpenDay(Day(1899, 12, 23)));
  EXPECT_FALSE(saturdays.IsOpenDay(Day(1899, 12, 24)));
}

TEST(OpeningCalendarTest, HolidayPeriodsIncludeBothEndsAndIgnoreTheTimeOfDay) {
  const OpeningCalendar calendar(
      0x7F, {{Day(2024, 8, 1), Day(2024, 8, 14)}, {Day(2024, 8, 20), Day(2024, 8, 20)}});
  EXPECT_TRUE(calendar.IsOpenDay(Day(2024, 7, 31)));
  EXPECT_FALSE(calendar.IsOpenDay(Day(2024, 8, 1)));
  // A time late on the last day of a period is still inside it.
  EXPECT_FALSE(calendar.IsOpenDay(OleDate(2024, 8, 14, 18, 30)));
  EXPECT_TRUE(calendar.IsOpenDay(Day(2024, 8, 15)));
  EXPECT_FALSE(calendar.IsOpenDay(Day(2024, 8, 20)));
  EXPECT_TRUE(calendar.IsOpenDay(Day(2024, 8, 21)));
}

TEST(OpeningCalendarTest, NextOpenDaySkipsClosedDaysAndChainedPeriods) {
  // 1.-14.8.2024 and a second period that begins on 15.8.; 17./18.8. are a weekend.
  const OpeningCalendar calendar(
      kMondayToFriday, {{Day(2024, 8, 15), Day(2024, 8, 16)}, {Day(2024, 8, 1), Day(2024, 8, 14)}});
  // Starting inside the first period, the second period that directly follows it and then the
  // weekend are skipped too; the periods need not be listed in date order.
  EXPECT_EQ(calendar.NextOpenDay(Day(2024, 8, 3)), Day(2024, 8, 19));
  // An open day answers itself at midnight: the time of day is dropped.
  EXPECT_EQ(calendar.NextOpenDay(OleDate(2024, 7, 31, 12, 0)), Day(2024, 7, 31));
  // Saturday 27.7. moves to Monday 29.7.
  EXPECT_EQ(calendar.NextOpenDay(Day(2024, 7, 27)), Day(2024, 7, 29));
}

TEST(OpeningCalendarTest, MaskWithoutOpenDayCountsEveryDayAsOpen) {
  // 0x80 sets only a bit above the seven weekdays, and -128 as int16_t also has those seven low
  // bits clear.
  for (const int16_t mask : {int16_t{0}, int16_t{0x80}, int16_t{-128}}) {
    const OpeningCalendar calendar(mask, {{Day(2024, 8, 1), Day(2024, 8, 2)}});
    EXPECT_EQ(calendar.NextOpenDay(Day(2024, 7, 27)), Day(2024, 7, 27)) << mask;
    // Holidays still close days: a start inside the period moves to the day after it.
    EXPECT_EQ(calendar.NextOpenDay(Day(2024, 8, 1)), Day(2024, 8, 3)) << mask;
    // The seven counted days include both holiday days, leaving 7 - 2 = 5.
    EXPECT_EQ(calendar.CountOpenDays(Day(2024, 7, 29), 7), 5) << mask;
  }
}

TEST(OpeningCalendarTest, CountOpenDaysCountsFromTheFirstDay) {
  const OpeningCalendar calendar(kMondayToFriday, {{Day(2024, 5, 8), Day(2024, 5, 9)}});
  // Mon 6.5. to Sun 12.5.: Mon, Tue, Fri are open.
  EXPECT_EQ(calendar.CountOpenDays(Day(2024, 5, 6), 7), 3);
  // A count of zero days gives 0.
  EXPECT_EQ(calendar.CountOpenDays(Day(2024, 5, 6), 0), 0);
  // Periods with a missing end or ending before they begin close nothing.
  const OpeningCalendar odd(
      0x7F, {{Day(2024, 5, 9), Day(2024, 5, 8)}, {Day(2024, 5, 8), OleDate::MakeNull()}});
  // Neither period closes a day, so all seven count.
  EXPECT_EQ(odd.CountOpenDays(Day(2024, 5, 6), 7), 7);
}

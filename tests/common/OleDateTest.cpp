/*
 * Tests OleDate, a point in time held as a double count of days from 30.12.1899, with the time of
 * day as the fraction. An OleDate can also be null or invalid, and it converts to and from Qt
 * dates. The last test checks that a FixedClock replaces Clock::Now only while it lives.
 */
#include "common/OleDate.h"
#include "common/Clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(OleDateTest, KnownDaysAndParts) {
  struct Case {
    double days;
    int y, mo, d, h, mi, s, dayOfWeek;
  };
  // Day of week runs from 1 for Sunday to 7 for Saturday: 0.0 is a Saturday, 7, and 1.0 a Sunday,
  // 1.
  const Case cases[] = {
      {0.0, 1899, 12, 30, 0, 0, 0, 7}, // the epoch, a Saturday
      {1.0, 1899, 12, 31, 0, 0, 0, 1},     {2.5, 1900, 1, 1, 12, 0, 0, 2},
      {36771.75, 2000, 9, 2, 18, 0, 0, 7}, // 2.9.2000 was a Saturday
      {36585.0, 2000, 2, 29, 0, 0, 0, 3},  // leap day
      {-1.25, 1899, 12, 29, 6, 0, 0, 6},   // before the epoch the time still counts forward
      {-2.5, 1899, 12, 28, 12, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const OleDate date(c.days);
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetYear(), c.y);
    EXPECT_EQ(date.GetMonth(), c.mo);
    EXPECT_EQ(date.GetDay(), c.d);
    EXPECT_EQ(date.GetHour(), c.h);
    EXPECT_EQ(date.GetMinute(), c.mi);
    EXPECT_EQ(date.GetSecond(), c.s);
    EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
    // Building the date from its parts gives the same value back.
    EXPECT_EQ(OleDate(c.y, c.mo, c.d, c.h, c.mi, c.s).value(), c.days);
  }
}

// 29 February in a non-leap year, month 13 and hour 24 are all invalid. Parts of a null or invalid
// date read -1, and formatting a null date gives an empty text.
TEST(OleDateTest, ImpossibleDatesAreInvalidAndNotValidPartsAreMinusOne) {
  EXPECT_FALSE(OleDate(2001, 2, 29).IsValid());
  EXPECT_FALSE(OleDate(2000, 13, 1).IsValid());
  EXPECT_FALSE(OleDate(2000, 1, 1, 24, 0, 0).IsValid());
  EXPECT_TRUE(OleDate(2000, 2, 29).IsValid());
  EXPECT_EQ(OleDate::MakeNull().GetYear(), -1);
  EXPECT_EQ(OleDate::MakeInvalid().GetDayOfWeek(), -1);
  EXPECT_EQ(OleDate::MakeNull().Format(u"%d.%m.%Y"_s), u""_s);
}

// 86399.6 seconds rounds to 86400, a full day, so the time moves into the next date.
TEST(OleDateTest, SecondsRoundToTheNearest) {
  // 23:59:59.6 rounds into the next day.
  const OleDate date(36771.0 + (86399.6 / 86400.0));
  EXPECT_EQ(date.Format(u"%d.%m.%Y %H:%M:%S"_s), u"03.09.2000 00:00:00"_s);
}

// Subtracting 1.5 days from 0.75, 18:00 on day 0, lands on 06:00 of day -1, which is stored as
// -1.25 rather than -0.75. Comparison follows the real moment: stored -1.75 is 18:00 on day -1 and
// so later than -1.25, even though the double is smaller.
TEST(OleDateTest, ArithmeticWorksAcrossTheEpoch) {
  const OleDate evening(0.75); // 30.12.1899 18:00
  const OleDate earlier = evening - 1.5;
  EXPECT_EQ(earlier.Format(u"%d.%m.%Y %H:%M"_s), u"29.12.1899 06:00"_s);
  EXPECT_DOUBLE_EQ(earlier.value(), -1.25);
  EXPECT_DOUBLE_EQ(evening - earlier, 1.5);
  EXPECT_LT(earlier, evening);
  EXPECT_GT(OleDate(-1.75), OleDate(-1.25)) << "stored -1.75 is 18:00, later than 06:00";
}

TEST(OleDateTest, DatePartFormatAndQtConversions) {
  const OleDate date(2024, 3, 7, 13, 5, 9);
  EXPECT_EQ(date.DatePart(), OleDate(2024, 3, 7));
  // %y gives the two-digit year and %j the three-digit day of the year (067). %% writes a percent
  // sign, and other text passes through unchanged.
  EXPECT_EQ(date.Format(u"%d.%m.%Y %H:%M:%S %y %j %% x"_s), u"07.03.2024 13:05:09 24 067 % x"_s);
  EXPECT_EQ(date.ToQDate(), QDate(2024, 3, 7));
  EXPECT_EQ(date.ToQDateTime(), QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)));
  EXPECT_EQ(OleDate(QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9))), date);
  EXPECT_EQ(OleDate(QDate(2024, 3, 7)), OleDate(2024, 3, 7));
  // An invalid QDate converts to a null OleDate.
  EXPECT_TRUE(OleDate(QDate()).IsNull());
  EXPECT_EQ((OleDate(2024, 2, 28) + 2.0).Format(u"%d.%m.%Y"_s), u"01.03.2024"_s);
}

TEST(ClockTest, FixedClockIsUsedAndRestored) {
  {
    FixedClock fixed(OleDate(2000, 9, 2, 10, 0, 0));
    EXPECT_EQ(Clock::Now(), OleDate(2000, 9, 2, 10, 0, 0));
  }
  // Once the FixedClock is destroyed, the real clock is back and gives a present-day time.
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_GT(Clock::Now(), OleDate(2020, 1, 1));
}

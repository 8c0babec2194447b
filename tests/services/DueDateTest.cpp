#include "services/DueDate.h"

#include "common/Clock.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kMondayToFriday = 62;

class DueDateTest : public ::testing::Test {
protected:
  void SetWeekdays(int16_t mask) { db.SetConfig(u"Lend_FeeDays"_s, DbValue(mask)); }
  void AddHoliday(const OleDate& from, const OleDate& until) {
    db.Insert(u"INSERT INTO HolidaysTab (\"From\", Until, Comment) VALUES (?, ?, 'Ferien')"_s,
              {DbValue(from), DbValue(until)});
  }

  FakePlatform platform;
  ProgramDatabase db;
};

TEST_F(DueDateTest, ClosedWeekdaysAreSkipped) {
  SetWeekdays(kMondayToFriday);
  const FixedClock wednesday(OleDate(2024, 5, 15, 16, 30, 0));
  EXPECT_EQ(ExtendDueDate(14), OleDate(2024, 5, 29));
  // Saturday the 25th: on to Monday, at midnight.
  EXPECT_EQ(ExtendDueDate(10), OleDate(2024, 5, 27));
  EXPECT_EQ(ExtendDueDate(0), OleDate(2024, 5, 15));
}

TEST_F(DueDateTest, HolidayPeriodsMoveTheDateBehindThem) {
  SetWeekdays(kMondayToFriday);
  AddHoliday(OleDate(2024, 6, 1), OleDate(2024, 6, 3)); // over before the due date
  AddHoliday(OleDate(2024, 8, 1), OleDate(2024, 8, 14));
  const FixedClock monday(OleDate(2024, 7, 29));
  // Saturday 3 August lies in the period: Thursday the 15th.
  EXPECT_EQ(ExtendDueDate(5), OleDate(2024, 8, 15));
  // Before the period nothing changes.
  EXPECT_EQ(ExtendDueDate(2), OleDate(2024, 7, 31));

  // A second period beginning the day after the first: behind both.
  AddHoliday(OleDate(2024, 8, 15), OleDate(2024, 8, 20));
  EXPECT_EQ(ExtendDueDate(5), OleDate(2024, 8, 21));
}

TEST_F(DueDateTest, APeriodEndingBeforeAClosedDay) {
  SetWeekdays(kMondayToFriday);
  AddHoliday(OleDate(2024, 8, 5), OleDate(2024, 8, 10)); // Monday to Saturday
  const FixedClock monday(OleDate(2024, 7, 29));
  EXPECT_EQ(ExtendDueDate(8), OleDate(2024, 8, 12));
}

TEST_F(DueDateTest, AMaskWithoutOpenDaysCountsEveryDayOpen) {
  const FixedClock wednesday(OleDate(2024, 5, 15));
  for (int16_t mask : {int16_t{0}, int16_t{0x80}}) {
    SetWeekdays(mask);
    EXPECT_EQ(ExtendDueDate(10), OleDate(2024, 5, 25)) << mask; // a Saturday
  }
}

} // namespace

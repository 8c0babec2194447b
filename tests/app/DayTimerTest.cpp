/*
 * Tests the timer that counts program starts in InfoTab. After the direct count, a tick counts a
 * start only when its hour is lower than the previous tick's, as at midnight or when the clock is
 * set back. Ticks are driven by fixing the clock and calling the handler.
 */
#include "AppTest.h"

#include "app/DayTimer.h"
#include "common/Clock.h"
#include "common/OleDate.h"
#include "data/tables/Info.h"

using namespace Qt::StringLiterals;

namespace {

class DayTimerTest : public AppTest {
protected:
  void SetUp() override {
    MakeDatabase();
    OpenProgramDatabase();
  }
  // TickAt fixes the clock, so each test hands back the real clock afterwards.
  ~DayTimerTest() override { Clock::Reset(); }

  int64_t Starts() { return ReadNumber(u"SELECT Misc_StartsSinceCompacting FROM InfoTab"_s); }
  void TickAt(int day, int hour) {
    Clock::SetFixed(OleDate(2026, 3, day, hour, 0));
    OnDayTimer();
  }
};

TEST_F(DayTimerTest, CountsAStartOnlyWhenTheHourGoesDown) {
  CountStart();
  EXPECT_EQ(Starts(), 1);
  StartDayTimer();
  EXPECT_TRUE(IsDayTimerRunning());

  TickAt(1, 10); // the first tick of a run never counts
  TickAt(1, 10);
  TickAt(1, 23);
  EXPECT_EQ(Starts(), 1);
  TickAt(2, 0); // midnight
  EXPECT_EQ(Starts(), 2);
  TickAt(2, 0);
  TickAt(2, 5);
  EXPECT_EQ(Starts(), 2);
  TickAt(2, 3); // the clock was set back
  EXPECT_EQ(Starts(), 3);
  EXPECT_EQ(g_pInfoSet->m_Misc_StartsSinceCompacting, 3);

  KillDayTimer();
  EXPECT_FALSE(IsDayTimerRunning());
}

TEST_F(DayTimerTest, DoesNothingWhileTheDatabaseIsClosed) {
  StartDayTimer();
  TickAt(1, 23);
  // After the close, the midnight tick writes nothing; Starts then reads through a connection of
  // its own.
  CloseDatabase(false);
  TickAt(2, 0);
  EXPECT_EQ(Starts(), 0);
}

} // namespace

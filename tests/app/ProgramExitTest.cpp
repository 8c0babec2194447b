/*
 * Runs ExitProgram in three states on the AppTest fixture and checks what it leaves behind: the
 * fake platform's shutdown requests, the hard-disk copy, the day timer and the open database.
 */
#include "AppTest.h"

#include "app/ProgramExit.h"

using namespace Qt::StringLiterals;

namespace {

using ProgramExitTest = AppTest;

TEST_F(ProgramExitTest, WithoutDatabaseOnlyTheServerLinkIsClosed) {
  ExitProgram(false, false, true);
  EXPECT_TRUE(platform.shutdownRequests().empty());
  EXPECT_FALSE(HasHardDiskCopy());
}

TEST_F(ProgramExitTest, MaintainedCloseRefreshesTheHardDiskCopy) {
  MakeDatabase();
  OpenProgramDatabase();
  StartDayTimer();
  ExitProgram(false, false, true);
  EXPECT_FALSE(IsDayTimerRunning());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_TRUE(HasHardDiskCopy());
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

TEST_F(ProgramExitTest, EndingWindowsAsksThePlatformOnce) {
  MakeDatabase();
  OpenProgramDatabase();
  // With these flags no hard-disk copy is made even with a database open, and the platform records
  // exactly one shutdown request, carrying true.
  ExitProgram(true, true, false);
  EXPECT_FALSE(HasHardDiskCopy());
  EXPECT_EQ(platform.shutdownRequests(), std::vector<bool>{true});
}

} // namespace

/*
 * Checks that ExecuteSQL changes the program database that ProgramDatabase set up, and that it
 * lets a DbException reach the caller without showing a message.
 */
#include "services/ExecuteSQL.h"

#include "data/engine/DbException.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ExecuteSQLTest, RunsOnTheProgramDatabaseAndLeavesErrorsToTheCaller) {
  FakePlatform platform;
  ProgramDatabase db;
  db.AddUser(101, u"Muster"_s, u"Eva"_s);
  ExecuteSQL(u"UPDATE UsersTab SET UserCode=UserCode-100"_s);
  // The one user's code, 101, minus 100 leaves 1.
  EXPECT_EQ(db.Scalar(u"SELECT UserCode FROM UsersTab"_s), 1);
  EXPECT_THROW(ExecuteSQL(u"UPDATE NoSuchTab SET X=1"_s), DbException);
  EXPECT_TRUE(platform.messages().empty());
}

} // namespace

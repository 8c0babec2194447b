#include "data/engine/BusyWait.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "net/ServerUi.h"
#include "support/FakeWaitClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Another workstation holds a lock for a while (on a clock of the test's own, so no test waits
// the seconds out): a statement that meets it waits with the wait cursor, up to 30 seconds.
class BusyWaitTest : public ::testing::Test {
protected:
  void SetUp() override {
    BusyWait::SetClock(&clock);
    ServerUi::InstallWaitCursorHook([this](bool show) {
      cursor += show ? 1 : -1;
      if (show) ++cursorShown;
    });
    Database setup;
    setup.Open(Path());
    setup.Execute(u"CREATE TABLE CountsTab (Value INTEGER)"_s);
    setup.Execute(u"INSERT INTO CountsTab VALUES (1)"_s);
  }
  void TearDown() override {
    BusyWait::SetClock(nullptr);
    ServerUi::InstallWaitCursorHook({});
  }
  QString Path() const { return dir.filePath(u"busy.db"_s); }

  TempDir dir;
  FakeWaitClock clock;
  int cursor = 0;
  int cursorShown = 0;
};

TEST_F(BusyWaitTest, AStatementWaitsForAnotherWriteUpToThirtySeconds) {
  struct Case {
    const char* name;
    // How the other workstation holds the file.
    const char* lock;
    // When it lets go; -1: not within the wait.
    int releasedAfterMs;
    // The statement of this one (an open of the file included).
    std::function<void(const QString& path)> statement;
  };
  const auto write = [](const QString& path) {
    Database db;
    db.Open(path, false);
    db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s);
  };
  // The program's open reads the settings at once.
  const auto open = [](const QString& path) {
    Database db;
    db.Open(path, false);
    db.Execute(u"SELECT Count(*) FROM CountsTab"_s);
  };
  const Case cases[] = {
      {"a desk's write meets a long write", "BEGIN IMMEDIATE", 20000, write},
      {"an open meets a write being committed", "BEGIN EXCLUSIVE", 25000, open},
      {"a write held longer than the wait", "BEGIN IMMEDIATE", -1, write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database other;
    other.Open(Path(), false);
    other.Execute(QString::fromUtf8(c.lock));
    const int sleptBefore = clock.TotalSlept();
    cursorShown = 0;
    bool released = false;
    clock.SetOnSleep([&] {
      if (c.releasedAfterMs < 0 || released || clock.TotalSlept() - sleptBefore < c.releasedAfterMs)
        return;
      other.Execute(u"COMMIT"_s);
      released = true;
    });
    if (c.releasedAfterMs >= 0) {
      EXPECT_NO_THROW(c.statement(Path()));
      EXPECT_GE(clock.TotalSlept() - sleptBefore, c.releasedAfterMs);
    } else {
      try {
        c.statement(Path());
        ADD_FAILURE() << "the statement did not wait for the lock";
      } catch (const DbException& error) {
        EXPECT_EQ(error.Code() & 0xFF, SQLITE_BUSY);
      }
      EXPECT_GE(clock.TotalSlept() - sleptBefore, BusyWait::kLimitMs - 50);
      EXPECT_LE(clock.TotalSlept() - sleptBefore, BusyWait::kLimitMs);
      other.Execute(u"COMMIT"_s);
    }
    clock.SetOnSleep({});
    // The wait cursor was shown while it waited, and is gone.
    EXPECT_EQ(cursorShown, 1);
    EXPECT_EQ(cursor, 0);
  }
}

} // namespace

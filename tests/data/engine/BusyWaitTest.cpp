#include "data/engine/BusyWait.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "net/ServerUi.h"
#include "support/FakeWaitClock.h"
#include "support/TempDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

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

// The program's window of a long wait, as a recording stand-in behind the hooks: the engine shows
// it only past the quiet part of a wait on the application's thread, and stops when staff say so.
class BusyWaitWindowTest : public BusyWaitTest {
protected:
  void SetUp() override {
    BusyWaitTest::SetUp();
    if (QCoreApplication::instance() == nullptr)
      application = std::make_unique<QCoreApplication>(argc, argv);
    BusyWait::InstallWindowHooks({.open = [this] { opened.push_back(clock.TotalSlept()); },
                                  .pump =
                                      [this](int secondsLeft) {
                                        seconds.push_back(secondsLeft);
                                        if (onPump) onPump();
                                        return !stopped;
                                      },
                                  .close = [this] { ++closed; }});
  }
  void TearDown() override {
    BusyWait::InstallWindowHooks({});
    BusyWaitTest::TearDown();
  }

  static inline int argc = 1;
  static inline char name[] = "tests_data";
  static inline char* argv[] = {name, nullptr};
  std::unique_ptr<QCoreApplication> application;
  // When the window opened, by the time slept in all.
  std::vector<int> opened;
  std::vector<int> seconds;
  int closed = 0;
  bool stopped = false;
  std::function<void()> onPump;
};

TEST_F(BusyWaitWindowTest, ALongWaitShowsTheWindowAndStaffMayStopItAsTheLimitWould) {
  struct Case {
    const char* name;
    // When the other workstation lets go, and when staff stop the wait; -1: not within it.
    int releasedAfterMs;
    int stoppedAfterMs;
    // Whether the statement failed busy, and the seconds the window showed first and last (0:
    // none shown).
    bool busy;
    int firstSeconds;
    int lastSeconds;
  };
  const Case cases[] = {
      {"a desk's short wait shows nothing", 500, -1, false, 0, 0},
      {"a long write: the window counts down until it ends", 20000, -1, false, 29, 11},
      {"a write longer than the wait", -1, -1, true, 29, 1},
      {"staff stop the wait", -1, 5000, true, 29, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database other;
    other.Open(Path(), false);
    other.Execute(u"BEGIN IMMEDIATE"_s);
    Database db;
    db.Open(Path(), false);
    opened.clear();
    seconds.clear();
    closed = 0;
    stopped = false;
    const int sleptBefore = clock.TotalSlept();
    bool held = true;
    clock.SetOnSleep([&] {
      const int waited = clock.TotalSlept() - sleptBefore;
      if (held && c.releasedAfterMs >= 0 && waited >= c.releasedAfterMs) {
        other.Execute(u"COMMIT"_s);
        held = false;
      }
      if (c.stoppedAfterMs >= 0 && waited >= c.stoppedAfterMs) stopped = true;
    });
    // While the windows paint, a statement on the waiting connection or another fails at once,
    // without a wait of its own.
    int refused = 0;
    onPump = [&] {
      EXPECT_TRUE(BusyWait::Pumping());
      const int slept = clock.TotalSlept();
      for (Database* connection : {&db, &other}) {
        try {
          connection->Execute(u"SELECT Value FROM CountsTab WHERE Value > 0"_s);
        } catch (const DbException& error) {
          refused += error.IsBusy() ? 1 : 0;
        }
      }
      EXPECT_EQ(clock.TotalSlept(), slept);
      onPump = {};
    };
    {
      const BusyWait::Step step;
      bool busy = false;
      try {
        db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s);
      } catch (const DbException& error) {
        busy = error.IsBusy();
      }
      EXPECT_EQ(busy, c.busy);
      EXPECT_FALSE(BusyWait::Pumping());
      if (c.stoppedAfterMs >= 0) {
        EXPECT_GE(clock.TotalSlept() - sleptBefore, c.stoppedAfterMs);
        EXPECT_LE(clock.TotalSlept() - sleptBefore, c.stoppedAfterMs + 50);
      }
      // The step's later statements fail at once, as after a wait that ran out.
      if (busy) {
        const int slept = clock.TotalSlept();
        EXPECT_THROW(db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s), DbException);
        EXPECT_EQ(clock.TotalSlept(), slept);
      }
    }
    clock.SetOnSleep({});
    if (held) other.Execute(u"ROLLBACK"_s);
    if (c.firstSeconds == 0) {
      EXPECT_TRUE(opened.empty());
      EXPECT_TRUE(seconds.empty());
      EXPECT_EQ(refused, 0);
      continue;
    }
    // Once, after the quiet part of the wait, closed when it ended; the seconds only go down.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_GE(opened[0] - sleptBefore, BusyWait::kQuietMs);
    EXPECT_LE(opened[0] - sleptBefore, BusyWait::kQuietMs + 50);
    EXPECT_EQ(closed, 1);
    ASSERT_FALSE(seconds.empty());
    EXPECT_EQ(seconds.front(), c.firstSeconds);
    EXPECT_EQ(seconds.back(), c.lastSeconds);
    EXPECT_TRUE(std::is_sorted(seconds.rbegin(), seconds.rend()));
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(cursor, 0);
  }
}

// Only the application's thread shows the window: a wait on another thread shows nothing there.
TEST_F(BusyWaitWindowTest, AWaitOnAnotherThreadShowsNoWindow) {
  Database other;
  other.Open(Path(), false);
  other.Execute(u"BEGIN IMMEDIATE"_s);
  std::optional<bool> busy;
  std::thread worker([&] {
    Database db;
    db.Open(Path(), false);
    try {
      db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s);
      busy = false;
    } catch (const DbException& error) {
      busy = error.IsBusy();
    }
  });
  worker.join();
  other.Execute(u"ROLLBACK"_s);
  EXPECT_EQ(busy, true);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(seconds.empty());
}

} // namespace

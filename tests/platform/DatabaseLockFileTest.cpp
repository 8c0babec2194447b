#include "platform/DatabaseLockFile.h"
#include "platform/SystemServices.h"
#include "support/FakePlatform.h"
#include "support/HoldingProcess.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Another program that takes a slot of the database's lock file, reports '1' when it has it and
// keeps it until it is killed.
void HoldSlot(const QString& database, const HoldingProcess::Report& report) {
  DatabaseLockFile lock(database);
  report(lock.Acquire(u"kind"_s) ? "1" : "0");
}

} // namespace

TEST(DatabaseLockFileTest, CountsHoldersOfTwoProcessesAndFreesAKilledOne) {
  FakePlatform fake;
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  EXPECT_EQ(CountDatabaseUsers(database), 0); // no lock file yet

  ASSERT_TRUE(fake.AcquireDatabaseSlot(database));
  EXPECT_TRUE(QFile::exists(database + u".lck"_s));
  EXPECT_EQ(CountDatabaseUsers(database), 1); // our own slot counts
  ASSERT_TRUE(fake.AcquireDatabaseSlot(database));
  EXPECT_EQ(CountDatabaseUsers(database), 1); // still one slot for this process

  HoldingProcess other([&](const auto& report) { HoldSlot(database, report); });
  ASSERT_EQ(other.Reported(), "1");
  EXPECT_EQ(CountDatabaseUsers(database), 2);
  other.Kill();
  EXPECT_EQ(CountDatabaseUsers(database), 1);

  fake.ReleaseDatabaseSlot(database);
  EXPECT_EQ(CountDatabaseUsers(database), 0);
  EXPECT_TRUE(QFile::exists(database + u".lck"_s)); // left for the other holders
}

TEST(DatabaseLockFileTest, SlotsAreReusedAndCarryTheHolderName) {
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  DatabaseLockFile first(database);
  DatabaseLockFile second(database);
  ASSERT_TRUE(first.Acquire(u"ausleihe1"_s));
  ASSERT_TRUE(second.Acquire(u"ausleihe2"_s));
  EXPECT_EQ(first.Slot(), 0);
  EXPECT_EQ(second.Slot(), 1);
  EXPECT_EQ(DatabaseLockFile::CountHolders(database), 2);

  QFile file(DatabaseLockFile::LockPathFor(database));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.mid(DatabaseLockFile::SlotSize, 9), "ausleihe2");

  first.Release();
  EXPECT_FALSE(first.IsHeld());
  EXPECT_EQ(DatabaseLockFile::CountHolders(database), 1);
  DatabaseLockFile third(database);
  ASSERT_TRUE(third.Acquire(u"ausleihe3"_s));
  EXPECT_EQ(third.Slot(), 0);
  EXPECT_EQ(DatabaseLockFile::CountHolders(database), 2);
}

TEST(DatabaseLockFileTest, UnreadableLockFileCountsMinusOne) {
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  // A lock file that exists but cannot be opened: a link to itself.
  ASSERT_EQ(::symlink("tavik.db.lck", QFile::encodeName(database + u".lck"_s).constData()), 0);
  EXPECT_EQ(DatabaseLockFile::CountHolders(database), -1);
  DatabaseLockFile lock(database);
  EXPECT_FALSE(lock.Acquire(u"x"_s));
}

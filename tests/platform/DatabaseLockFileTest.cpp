#include "platform/DatabaseLockFile.h"
#include "platform/SystemServices.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A child process that takes a slot of the database's lock file, reports through a pipe and
// then waits to be killed.
class SlotHolderProcess {
public:
  explicit SlotHolderProcess(const QString& database) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(fds[0]);
      DatabaseLockFile lock(database);
      const char ok = lock.Acquire(u"kind"_s) ? '1' : '0';
      [[maybe_unused]] const ssize_t written = ::write(fds[1], &ok, 1);
      for (;;)
        ::pause();
    }
    ::close(fds[1]);
    char ok = '0';
    m_holds = m_pid > 0 && ::read(fds[0], &ok, 1) == 1 && ok == '1';
    ::close(fds[0]);
  }
  ~SlotHolderProcess() { Kill(); }

  bool Holds() const { return m_holds; }
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

private:
  pid_t m_pid = -1;
  bool m_holds = false;
};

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

  SlotHolderProcess other(database);
  ASSERT_TRUE(other.Holds());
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

#include "common/ConfigStrings.h"
#include "common/OleDate.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/BackupTarget.h"
#include "data/backup/GzFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/lending/LendingService.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "net/WaitClock.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileMoves.h"
#include "support/AccountProcess.h"
#include "support/AnsweringPlatform.h"
#include "support/FakeServer.h"
#include "support/FileOwnership.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kFirstStart =
    u"Sie starten TAVIK zum ersten Mal. Die 'Demo-Datenbank' wurde installiert, welche bereits "
    u"einige Demo-Daten enthält, so daß Sie TAVIK auf bequeme Weise kennenlernen können. Wenn Sie "
    u"anfangen möchten, Ihre eigenen Daten einzugeben oder eine gesicherte Datenbank einlesen "
    u"möchten, rufen Sie im Dialog 'Systemverwaltung' die Funktion 'Datenbank einlesen' auf, dort "
    u"finden Sie weitere Erläuterungen."_s;

// The steady clock of the waits on another holder's lock, which tells the test once, the first
// time a lend it was armed for waits: the other account holds the database's write lock then.
class ReportingWaitClock : public WaitClock {
public:
  explicit ReportingWaitClock(AccountProcess::Link& test) : m_test(test) {}
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(int milliseconds) override {
    if (m_armed) m_test.Send("waiting");
    m_armed = false;
    sqlite3_sleep(milliseconds);
  }
  bool m_armed = false;

private:
  AccountProcess::Link& m_test;
};

// Ready to commit a lend it was armed for, the desk tells the test and holds its write lock
// until the test says "go": another account then meets the lock.
struct HeldCommit {
  AccountProcess::Link* test = nullptr;
  bool armed = false;
};

int HoldCommit(void* state) {
  auto* held = static_cast<HeldCommit*>(state);
  if (!held->armed) return 0;
  held->armed = false;
  held->test->Send("holding");
  held->test->Receive(); // "go"
  return 0;
}

bool LendAtDesk(int32_t copy, int32_t user) {
  Lends lends(g_pDatabase);
  Invs invs(g_pDatabase);
  Users users(g_pDatabase);
  Returns returns(g_pDatabase);
  Groups groups(g_pDatabase);
  LendingService service(*g_pDatabase, lends, invs, users, returns, groups);
  return service.Lend(user, copy, OleDate(2030, 6, 28), -1);
}

// The backup of the backup dialog, into the database folder.
QByteArray BackUpIntoFolder(const QString& folder) {
  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  try {
    WriteBackupCopy(DatabaseFolderFile(ConfigRole::DatabaseFile), workingCopy);
  } catch (const DbException& error) {
    return "backup failed: " + error.Description().toUtf8();
  }
  const int64_t size = CompressFileToGz(workingCopy, DatabaseFolderFile(ConfigRole::BackupFile));
  RemoveDatabaseFile(workingCopy);
  if (size < 1) return "compression failed";
  return "backed up " + QByteArray::number(CheckBackupTarget(size, folder + u'/'));
}

// One account's program on the shared database folder, doing what the test says and reporting
// each outcome:
//   "open"                    the program's open, after the settings files are written
//   "lend <copy> <user>"      a loan through the lending service
//   "lend-holding <c> <u>"    the same, holding the write lock at its commit (above)
//   "lend-waiting <c> <u>"    the same, telling the test when it waits for another's lock
//   "backup"                  the backup dialog's steps into the database folder
//   "close"                   the maintained close (it refreshes the hard-disk copy)
//   "messages"                every message the account met, one paragraph each
// Its exit code is 0 once the test has closed its end of the link.
int AccountDesk(AccountProcess::Link& test, const QString& folder, unsigned port) {
  AnsweringPlatform platform;
  platform.setSleepsSkipped(true);
  g_strProgramFolder = platform.ProgramFolder();
  g_strDatabaseFolder = folder;
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = static_cast<int32_t>(port);
  ReportingWaitClock waits(test);
  BusyWait::SetClock(&waits);
  HeldCommit held{&test};
  while (const std::optional<QByteArray> step = test.Receive()) {
    const QList<QByteArray> words = step->split(' ');
    const QByteArray& command = words.front();
    const auto number = [&](int i) { return words.value(i).toInt(); };
    if (command == "open") {
      const bool written = WriteIniFile();
      const int result = OpenDatabaseChecked();
      if (result == 0) sqlite3_commit_hook(g_pDatabase->Handle(), HoldCommit, &held);
      test.Send("opened " + QByteArray::number(written ? result : -1));
    } else if (command.startsWith("lend")) {
      held.armed = command == "lend-holding";
      waits.m_armed = command == "lend-waiting";
      const bool lent = LendAtDesk(number(1), number(2));
      held.armed = false;
      waits.m_armed = false;
      test.Send(lent ? "lent" : "not lent");
    } else if (command == "backup") {
      test.Send(BackUpIntoFolder(folder));
    } else if (command == "close") {
      CloseDatabase(true);
      test.Send("closed");
    } else if (command == "messages") {
      test.Send(platform.texts.join(u"\n\n"_s).toUtf8());
    }
  }
  BusyWait::SetClock(nullptr);
  return 0;
}

int64_t CountRows(Database& db, const QString& sql) {
  Statement count(db, sql, Statement::Dialect::Native);
  return count.Step() ? count.ColumnInt64(0) : -1;
}

} // namespace

// Two accounts of one computer share a library in a folder of their group (set-group-id,
// writable by the group), each with the umask 077 that keeps its own files to itself. The first
// starts it there (the demo is installed), lends and closes; the second opens it, lends, backs it
// up into the folder and closes; then both lend at once, each while the other holds the write
// lock. No account meets a refusal, no loan is lost, and every file beside the database belongs
// to the group with the database's permissions.
TEST(SharedLibraryAccountsTest, TwoAccountsOfOneGroupLendOneAfterTheOtherAndAtOnce) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 2);
  const QString folder = dir.filePath(u"bibliothek"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(folder));
  // Another account's open asks the server first; this one lets it.
  FakeServer server;
  const auto desk = [&](AccountProcess::Link& test) {
    return AccountDesk(test, folder, server.Port());
  };
  AccountProcess first(accounts.At(0), desk);
  AccountProcess second(accounts.At(1), desk);
  ASSERT_TRUE(first.Started() && second.Started());
  const auto step = [](AccountProcess& account, const QByteArray& command) {
    account.Send(command);
    return account.Receive().value_or("(ended)");
  };
  const auto lend = [](int32_t copy, int32_t user) -> QByteArray {
    return ' ' + QByteArray::number(copy) + ' ' + QByteArray::number(user);
  };

  ASSERT_EQ(step(first, "open"), "opened 0");
  g_strDatabaseFolder = folder;
  const QString database = DatabaseFolderFile(ConfigRole::DatabaseFile);
  // The copies lent here, each once, and two borrowers.
  constexpr int kRounds = 4;
  std::vector<int32_t> copies;
  std::vector<int32_t> users;
  int64_t loansBefore = 0;
  {
    Database db;
    db.OpenReadOnly(database);
    Statement available(
        db,
        u"SELECT InvID FROM InvsTab WHERE InvID NOT IN (SELECT InvID FROM LendsTab) "_s
        u"ORDER BY InvID LIMIT "_s +
            QString::number(2 + 2 * kRounds),
        Statement::Dialect::Native);
    while (available.Step())
      copies.push_back(static_cast<int32_t>(available.ColumnInt64(0)));
    Statement borrowers(db, u"SELECT UserID FROM UsersTab ORDER BY UserID LIMIT 2"_s,
                        Statement::Dialect::Native);
    while (borrowers.Step())
      users.push_back(static_cast<int32_t>(borrowers.ColumnInt64(0)));
    loansBefore = CountRows(db, u"SELECT count(*) FROM LendsTab"_s);
  }
  ASSERT_EQ(copies.size(), size_t{2 + 2 * kRounds});
  ASSERT_EQ(users.size(), 2u);

  // One after the other.
  EXPECT_EQ(step(first, "lend" + lend(copies[0], users[0])), "lent");
  EXPECT_EQ(step(first, "close"), "closed");
  ASSERT_EQ(step(second, "open"), "opened 0");
  EXPECT_EQ(step(second, "lend" + lend(copies[1], users[1])), "lent");
  EXPECT_EQ(step(second, "backup"), "backed up 0");
  EXPECT_EQ(step(second, "close"), "closed");

  // At once: each account lends while the other holds the write lock of its own lend.
  server.Accept().Send("SVCMD19~@@>").ReadToEnd().Start();
  ASSERT_EQ(step(first, "open"), "opened 0");
  ASSERT_EQ(step(second, "open"), "opened 0");
  EXPECT_TRUE(server.Finish());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    AccountProcess& holder = round % 2 == 0 ? first : second;
    AccountProcess& waiter = round % 2 == 0 ? second : first;
    const size_t copy = 2 + 2 * round;
    ASSERT_EQ(step(holder, "lend-holding" + lend(copies[copy], users[0])), "holding");
    ASSERT_EQ(step(waiter, "lend-waiting" + lend(copies[copy + 1], users[1])), "waiting");
    EXPECT_EQ(step(holder, "go"), "lent");
    EXPECT_EQ(waiter.Receive(), "lent");
  }
  EXPECT_EQ(step(first, "close"), "closed");
  EXPECT_EQ(step(second, "close"), "closed");

  // Nobody met a refusal: the first start's notice is all either account was told.
  EXPECT_EQ(step(first, "messages"), kFirstStart.toUtf8());
  EXPECT_EQ(step(second, "messages"), "");
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(second.Finish(), 0);

  // No loan is lost.
  {
    Database db;
    db.OpenReadOnly(database);
    EXPECT_EQ(CountRows(db, u"SELECT count(*) FROM LendsTab"_s),
              loansBefore + static_cast<int64_t>(copies.size()));
    for (size_t i = 0; i < copies.size(); ++i)
      EXPECT_EQ(CountRows(db, u"SELECT count(*) FROM LendsTab WHERE InvID="_s +
                                  QString::number(copies[i]) + u" AND UserID="_s +
                                  QString::number(users[i % 2])),
                1)
          << "copy " << copies[i];
  }
  // The backup in the folder holds the second account's loan.
  {
    TempDir scratch;
    ASSERT_GT(ExpandGzToFile(DatabaseFolderFile(ConfigRole::BackupFile),
                             scratch.filePath(u"zurück.db"_s)),
              0);
    Database db;
    db.OpenReadOnly(scratch.filePath(u"zurück.db"_s));
    EXPECT_EQ(
        CountRows(db, u"SELECT count(*) FROM LendsTab WHERE InvID="_s + QString::number(copies[1])),
        1);
  }

  // Every file beside the database belongs to the group, with the database's permissions.
  const std::optional<FileOwnership> shared = OwnershipOf(database);
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->group, accounts.SharedGroup());
  EXPECT_EQ(shared->mode, 0660u);
  const QStringList names = {
      ConfigString(ConfigRole::DatabaseFile), ConfigString(ConfigRole::HardDiskCopyFile),
      ConfigString(ConfigRole::BackupFile),
      DatabaseLockFile::LockPathFor(ConfigString(ConfigRole::DatabaseFile)), u"tavik.ini"_s};
  EXPECT_EQ(
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
      [&] {
        QStringList sorted = names;
        sorted.sort();
        return sorted;
      }());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const std::optional<FileOwnership> file = OwnershipOf(QDir(folder).filePath(name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->group, shared->group);
    EXPECT_EQ(file->mode, shared->mode);
  }
}

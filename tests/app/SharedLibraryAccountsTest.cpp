#include "admin/VMBackupDlg.h"
#include "app/MoveNote.h"
#include "app/ProgramExit.h"
#include "app/RunStartup.h"
#include "common/ConfigStrings.h"
#include "common/OleDate.h"
#include "common/SettingsFile.h"
#include "data/backup/GzFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/lending/LendingService.h"
#include "data/schema/Schema.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "net/WaitClock.h"
#include "platform/DatabaseLockFile.h"
#include "support/AccountProcess.h"
#include "support/AnsweringPlatform.h"
#include "support/FakeServer.h"
#include "support/FileOwnership.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"
#include "support/gui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QListWidget>
#include <QPainter>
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

int64_t CountRows(Database& db, const QString& sql) {
  Statement count(db, sql, Statement::Dialect::Native);
  return count.Step() ? count.ColumnInt64(0) : -1;
}

// The backup dialog with the database folder as its one path, "&Start" and "Ende"; the dialog
// closes the database and the administration menu opens it again afterwards. The path's line
// after the run, or why there is none.
QByteArray BackUpIntoFolder(const QString& folder) {
  ScriptedDialogs dialogs;
  QString line;
  dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
    ScriptedDialogs::Press(dialog, IDOK);
    line = dialog.PathList()->item(0)->text();
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMBackupDlg dialog(folder, nullptr);
  const int result = dialog.DoModal();
  if (const int opened = OpenDatabaseChecked(); opened != 0)
    return "not opened again: " + QByteArray::number(opened);
  return result == 1 ? line.toUtf8() : "no backup: " + QByteArray::number(result);
}

// The platform of an account's program as the program's own finds its folders: the data folder
// and the system's configuration folders come from the account's environment ($HOME,
// $XDG_CONFIG_DIRS); the earlier program folder is the test's. Every message is kept and answered
// "OK", which a question of the program takes for its first button.
class AccountPlatform : public AnsweringPlatform {
public:
  QString ProgramFolder() override { return LinuxPlatform::ProgramFolder(); }
  QStringList SystemConfigFolders() override { return LinuxPlatform::SystemConfigFolders(); }
};

// One account's program, doing what the test says and reporting each outcome:
//   "start"                   the program's start-up routine, as its main runs it (its messages
//                             go to the platform above): "started" and the database folder it
//                             opened, or "not started"
//   "open"                    the program's open of the shared database folder, after the
//                             settings files are written
//   "library"                 the titles and loans of the open database
//   "lend <copy> <user>"      a loan through the lending service
//   "lend-holding <c> <u>"    the same, holding the write lock at its commit (above)
//   "lend-waiting <c> <u>"    the same, telling the test when it waits for another's lock
//   "backup"                  the backup dialog into the shared database folder (above)
//   "close"                   the program's end (the maintained close refreshes the hard-disk
//                             copy)
//   "messages"                every message the account met, one paragraph each
// Its exit code is 0 once the test has closed its end of the link, 1 when a check failed in it
// (a window the dialog script did not expect: its report is in the test's output).
int AccountDesk(AccountProcess::Link& test, const QString& folder, unsigned port,
                const QString& earlierFolder = {}) {
  AccountPlatform platform;
  platform.setSleepsSkipped(true);
  platform.setEarlierProgramFolder(earlierFolder);
  g_strProgramFolder = platform.ProgramFolder();
  g_strDatabaseFolder = folder;
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = static_cast<int32_t>(port);
  ReportingWaitClock waits(test);
  BusyWait::SetClock(&waits);
  HeldCommit held{&test};
  const auto holdCommits = [&] { sqlite3_commit_hook(g_pDatabase->Handle(), HoldCommit, &held); };
  while (const std::optional<QByteArray> step = test.Receive()) {
    const QList<QByteArray> words = step->split(' ');
    const QByteArray& command = words.front();
    const auto number = [&](int i) { return words.value(i).toInt(); };
    if (command == "start") {
      const bool started = RunStartup();
      if (started) holdCommits();
      test.Send(started ? QByteArray("started " + g_strDatabaseFolder.toUtf8()) : "not started");
    } else if (command == "open") {
      const bool written = WriteIniFile();
      const int result = OpenDatabaseChecked();
      if (result == 0) holdCommits();
      test.Send("opened " + QByteArray::number(written ? result : -1));
    } else if (command == "library") {
      test.Send("titles " +
                QByteArray::number(CountRows(*g_pDatabase, u"SELECT count(*) FROM BooksTab"_s)) +
                " loans " +
                QByteArray::number(CountRows(*g_pDatabase, u"SELECT count(*) FROM LendsTab"_s)));
    } else if (command.startsWith("lend")) {
      held.armed = command == "lend-holding";
      waits.m_armed = command == "lend-waiting";
      const bool lent = LendAtDesk(number(1), number(2));
      held.armed = false;
      waits.m_armed = false;
      test.Send(lent ? "lent" : "not lent");
    } else if (command == "backup") {
      const QByteArray line = BackUpIntoFolder(folder);
      if (IsDatabaseOpen(false)) holdCommits();
      test.Send(line);
    } else if (command == "close") {
      ExitProgram(false, false, true);
      test.Send("closed");
    } else if (command == "messages") {
      test.Send(platform.texts.join(u"\n\n"_s).toUtf8());
    }
  }
  BusyWait::SetClock(nullptr);
  return ::testing::Test::HasFailure() ? 1 : 0;
}

} // namespace

// Two accounts of one computer share a library in a folder of their group (set-group-id,
// writable by the group), each with the umask 077 that keeps its own files to itself. The first
// starts it there (the demo is installed), lends and ends. The second starts the program for the
// first time, its data folder empty and the settings file for all accounts naming the shared
// folder: it opens the first one's library, with no demo and no first-start notice of its own;
// it lends, backs the library up into the folder through the backup dialog and ends. Then both
// lend at once, each while the other holds the write lock. No account meets a refusal, no loan
// is lost, and every file beside the database belongs to the group with the database's
// permissions.
TEST(SharedLibraryAccountsTest, ASecondAccountStartsOnTheSharedLibraryAndBothLendInTurnAndAtOnce) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 2);
  const QString folder = dir.filePath(u"bibliothek"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(folder));
  // The settings file for all accounts, as the administrator writes it.
  const QString config = dir.filePath(u"xdg"_s);
  {
    const ScopedUmask umask(022);
    ASSERT_TRUE(QDir().mkpath(config + u"/tavik"_s));
    QFile file(config + u"/tavik/tavik.ini"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text =
        (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u'=' + folder + u'\n').toUtf8();
    ASSERT_EQ(file.write(text), text.size());
  }
  for (const int i : {0, 1})
    accounts.At(i).environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
  // The second account's start signs on to the server until its end; an open beside another
  // account's asks the server first, and this one lets it.
  FakeServer server;
  server.Accept().Send("SVCMD19~@@>").ReadToEnd();
  server.Accept().Send("SVCMD19~@@>").ReadToEnd();
  const auto desk = [&](AccountProcess::Link& test) {
    return AccountDesk(test, folder, server.Port());
  };
  AccountProcess first(accounts.At(0), desk);
  AccountProcess second(accounts.At(1), desk);
  ASSERT_TRUE(first.Started() && second.Started());
  server.Start();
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

  // One after the other; the second account's first start finds the first one's titles and loan.
  EXPECT_EQ(step(first, "lend" + lend(copies[0], users[0])), "lent");
  EXPECT_EQ(step(first, "close"), "closed");
  ASSERT_EQ(step(second, "start"), "started " + folder.toUtf8());
  {
    Database db;
    db.OpenReadOnly(database);
    const int64_t titles = CountRows(db, u"SELECT count(*) FROM BooksTab"_s);
    EXPECT_GT(titles, 0);
    EXPECT_EQ(step(second, "library"), "titles " + QByteArray::number(titles) + " loans " +
                                           QByteArray::number(loansBefore + 1));
  }
  // Its own data folder holds only the settings file that refers to the shared folder.
  const QString secondsData = accounts.At(1).home + u"/.local/share/tavik"_s;
  EXPECT_EQ(QDir(secondsData).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"tavik.ini"_s});
  EXPECT_EQ(ReadFolderKey(SettingsFilePath(secondsData)), folder);
  EXPECT_EQ(step(second, "lend" + lend(copies[1], users[1])), "lent");
  EXPECT_EQ(step(second, "backup"), folder.toUtf8() + "/ ...erfolgreich");
  EXPECT_EQ(step(second, "close"), "closed");

  // At once: each account lends while the other holds the write lock of its own lend.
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
  // The shipped help texts come with the start.
  const QStringList names = {ConfigString(ConfigRole::DatabaseFile),
                             ConfigString(ConfigRole::HardDiskCopyFile),
                             ConfigString(ConfigRole::BackupFile),
                             DatabaseLockFile::LockPathFor(ConfigString(ConfigRole::DatabaseFile)),
                             u"tavik.ini"_s,
                             u"tavikstdht.txt"_s};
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

// The earlier version's program folder is shared by the accounts of the computer. The first
// account's start moves the library from there into its own data folder; the second account's
// first start, with no settings file for all accounts yet, is told where the library went and
// that "Datenbank verschieben" and that file share it; its "Nein" installs nothing.
TEST(SharedLibraryAccountsTest, ASecondAccountsFirstStartSaysWhereTheMovedLibraryWent) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 2);
  const QString earlier = dir.filePath(u"programm"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(earlier));
  const QString config = dir.filePath(u"xdg"_s);
  ASSERT_TRUE(QDir().mkpath(config));
  for (const int i : {0, 1})
    accounts.At(i).environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
  // The first account's start signs on to the server until its end.
  FakeServer server;
  server.Accept().Send("SVCMD19~@@>").ReadToEnd();
  {
    // The earlier version's library, readable and writable by the group.
    const ScopedUmask umask(007);
    Database db;
    db.Open(QDir(earlier).filePath(ConfigString(ConfigRole::DatabaseFile)));
    CreateSchema(db);
    db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = 'Alte Schule'"_s);
    g_strProgramFolder = g_strDatabaseFolder = earlier;
    g_strServerComputer = u"127.0.0.1"_s;
    g_lServerPort = static_cast<int32_t>(server.Port());
    ASSERT_TRUE(WriteIniFile());
  }
  const auto desk = [&](AccountProcess::Link& test) {
    return AccountDesk(test, QString(), server.Port(), earlier);
  };
  AccountProcess first(accounts.At(0), desk);
  AccountProcess second(accounts.At(1), desk);
  ASSERT_TRUE(first.Started() && second.Started());
  server.Start();
  const auto step = [](AccountProcess& account, const QByteArray& command) {
    account.Send(command);
    return account.Receive().value_or("(ended)");
  };

  const QString firstsData = accounts.At(0).home + u"/.local/share/tavik"_s;
  ASSERT_EQ(step(first, "start"), "started " + firstsData.toUtf8());
  EXPECT_EQ(step(first, "close"), "closed");
  EXPECT_TRUE(server.Finish());
  EXPECT_EQ(step(first, "messages"),
            (u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im Programmordner '"_s +
             earlier + u"'. Sie wurden in den Datenordner '"_s + firstsData +
             u"' verschoben, wo eine neue Installation des Programms sie nicht löscht."_s)
                .toUtf8());
  const std::optional<MoveNote> note = MoveNote::Read(earlier);
  ASSERT_TRUE(note);

  EXPECT_EQ(step(second, "start"), "not started");
  EXPECT_EQ(step(second, "messages"),
            (u"Das Benutzerkonto '"_s + QString::number(accounts.At(0).uid) +
             u"' hat die Datenbank von TAVIK am "_s + note->Date() + u" aus '"_s + earlier +
             u"' in seinen Datenordner '"_s + firstsData +
             u"' verschoben. Damit alle Benutzerkonten sie benutzen: dort mit 'Datenbank "
             u"verschieben' in einen gemeinsamen Ordner verschieben und diesen in '"_s +
             config +
             u"/tavik/tavik.ini' eintragen. Soll TAVIK hier stattdessen die Demo-Datenbank "
             u"installieren? Bei 'Nein' wird TAVIK beendet."_s)
                .toUtf8());
  EXPECT_EQ(QDir(accounts.At(1).home + u"/.local/share/tavik"_s)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(second.Finish(), 0);
}

// The test program's own painting leaves Qt's thread pool with idle threads; an account's program
// forked after it paints all the same, as its start-up's splash window does.
TEST(SharedLibraryAccountsTest, AnAccountsProgramPaintsAfterTheTestProgramPainted) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  const auto paint = [] {
    // A shaded fill as tall as this one the raster engine shares out among the pool's threads.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QLinearGradient shade(0, 0, 800, 0);
    shade.setColorAt(0.0, Qt::blue);
    shade.setColorAt(1.0, Qt::darkBlue);
    QPainter painter(&image);
    painter.fillRect(image.rect(), shade);
    painter.end();
    return image.pixel(400, 300) != qRgb(255, 255, 255);
  };
  ASSERT_TRUE(paint());
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  AccountProcess account(accounts.At(0), [&](AccountProcess::Link& test) {
    test.Send(paint() ? "painted" : "not painted");
    return 0;
  });
  ASSERT_TRUE(account.Started());
  EXPECT_EQ(account.Receive(), "painted");
  EXPECT_EQ(account.Finish(), 0);
}

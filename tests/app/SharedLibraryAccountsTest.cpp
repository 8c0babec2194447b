#include "FirstStartNotice.h"

#include "admin/VMBackupDlg.h"
#include "admin/VMDatabaseDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "app/GuiHooks.h"
#include "app/MoveNote.h"
#include "app/ProgramExit.h"
#include "app/RunStartup.h"
#include "catalogue/VMMainDlg.h"
#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "common/OleDate.h"
#include "common/SettingsFile.h"
#include "common/ShellSetting.h"
#include "data/backup/GzFile.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/lending/LendingService.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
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
#include "support/gui/OwnLoop.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogLinks.h"
#include "ui/ModalRunner.h"
#include "ui/ModalScript.h"
#include "ui/VMMessageDlg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QListWidget>
#include <QPainter>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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

// Staff of an account's program who open the administration from the search form and run one
// action there, the button of the menu (the maintenance's switch to a folder, or the backup into
// the folder, started and left with "Ende"), once the test says "go" (the program tells it "at the
// administration" first), and go back to the search form where the program goes on. The
// administration runs in its own modal loop, as in the program; a question whether to switch is
// answered "Ja", every other box with its first button. Keeps every text.
class StaffAtTheAdministration : public ModalScript {
public:
  StaffAtTheAdministration(AccountProcess::Link& test, int button, const QString& folder,
                           QStringList& texts)
      : texts(texts), m_test(test), m_button(button), m_folder(folder),
        m_previous(ModalRunner::Instance().SetScript(this)) {}
  ~StaffAtTheAdministration() override { ModalRunner::Instance().SetScript(m_previous); }
  StaffAtTheAdministration(const StaffAtTheAdministration&) = delete;
  StaffAtTheAdministration& operator=(const StaffAtTheAdministration&) = delete;

  bool HandleDialog(QDialog& dialog) override {
    if (auto* main = qobject_cast<VMMainDlg*>(&dialog)) {
      ScriptedDialogs::Press(*main, VMMainDlg::kSystemAdminButton);
      programEnded = !main->isVisible();
      if (!programEnded) main->CloseMainWindow();
    } else if (auto* menu = qobject_cast<VMSystemAdminDlg*>(&dialog)) {
      QTimer::singleShot(0, menu, [this, menu] {
        m_test.Send("at the administration");
        m_test.Receive(); // "go"
        menu->Command(m_button);
        // A program that goes on goes back to the search form.
        if (menu->isVisible()) menu->Command(IDCANCEL);
      });
      menuLoopEnded = RunsItsLoopToTheEnd(*menu);
    } else if (auto* maintenance = qobject_cast<VMDatabaseDlg*>(&dialog)) {
      ScriptedDialogs::Press(*maintenance, VMDatabaseDlg::kSwitchButton);
      if (maintenance->isVisible()) maintenance->EndDialog(IDCANCEL);
    } else if (auto* backup = qobject_cast<VMBackupDlg*>(&dialog)) {
      // The folder given is the backup's path; the backup starts, and the dialog is left.
      ScriptedDialogs::Press(*backup, VMBackupDlg::kAddPathButton);
      ScriptedDialogs::Press(*backup, IDOK);
      if (backup->isVisible()) ScriptedDialogs::Press(*backup, IDCANCEL);
    } else if (auto* box = qobject_cast<VMMessageDlg*>(&dialog)) {
      texts.append(box->DescriptiveText());
      box->EndDialog(box->DescriptiveText().startsWith(u"Wollen Sie wirklich"_s) ? 2 : 1);
    } else {
      return false;
    }
    return true;
  }
  std::optional<int> HandleSystemMessageBox(const QString& text, unsigned) override {
    texts.append(text);
    return IDOK;
  }
  std::optional<QString> HandleFileDialog(FileDialogKind, const QString&, const QString&,
                                          const QString&) override {
    return QString();
  }
  std::optional<QString> HandleFolderPicker(const QString&, const QString&) override {
    return m_folder;
  }
  void ReportUnexpected(const QString& what) override { ADD_FAILURE() << what.toStdString(); }

  bool programEnded = false;
  bool menuLoopEnded = false;
  // Every box, with those of the program's plain system message box, in the order shown.
  QStringList& texts;

private:
  AccountProcess::Link& m_test;
  int m_button;
  QString m_folder;
  ModalScript* m_previous;
};

// The search form of an account's program with the administration's action (above), as staff
// run it: "ended" when the program ended by itself (its search form and the administration's loop
// over, the library closed), else "running"; then every text said meanwhile, one paragraph each
// (texts: the account's list of every box, which the system message box fills as well).
QByteArray RunAdministration(AccountProcess::Link& test, int button, const QString& folder,
                             QStringList& texts) {
  GuiHooks::Install();
  DialogLinks::SetExitProgram(&ExitProgram);
  g_pConfigSet->m_Run_PWordAtSystem = false;
  const qsizetype first = texts.size();
  StaffAtTheAdministration staff(test, button, folder, texts);
  {
    VMMainDlg main(nullptr);
    DialogLinks::SetMainWindow(&main);
    main.DoModal();
    DialogLinks::SetMainWindow(nullptr);
  }
  GuiHooks::Uninstall();
  const bool ended = staff.programEnded && staff.menuLoopEnded && !IsDatabaseOpen(false);
  return (ended ? "ended\n\n" : "running\n\n") + texts.mid(first).join(u"\n\n"_s).toUtf8();
}

// The platform of an account's program as the program's own finds its folders: the data folder
// and the system's configuration folders come from the account's environment ($HOME,
// $XDG_CONFIG_DIRS), and so does the shell setting ("system.ini" in the data folder); the earlier
// program folder is the test's. Every message is kept and answered "OK".
class AccountPlatform : public AnsweringPlatform {
public:
  QString ProgramFolder() override { return LinuxPlatform::ProgramFolder(); }
  QStringList SystemConfigFolders() override { return LinuxPlatform::SystemConfigFolders(); }
  std::optional<QString> ReadShellSetting() override { return LinuxPlatform::ReadShellSetting(); }
  bool WriteShellSetting(const QString& shell) override {
    return LinuxPlatform::WriteShellSetting(shell);
  }
};

// One account's program, doing what the test says and reporting each outcome:
//   "start"                   the program's start-up routine, as its main runs it (its messages
//                             go to the platform above): "started" and the database folder it
//                             opened, or "not started"
//   "open"                    the program's open of the shared database folder, after the
//                             settings files are written; a folder without a library first gets
//                             the bundled demo database, as a library moved there would be
//   "library"                 the titles and loans of the open database
//   "lend <copy> <user>"      a loan through the lending service
//   "lend-holding <c> <u>"    the same, holding the write lock at its commit (above)
//   "lend-waiting <c> <u>"    the same, telling the test when it waits for another's lock
//   "backup"                  the backup dialog into the shared database folder (above)
//   "backup-to <folder>"      the backup dialog into another folder
//   "close"                   the program's end as its main window ends it (the maintained
//                             close refreshes the hard-disk copy; in terminal mode the computer
//                             is shut down): "closed", or "closed, computer shut down"
//   "administration <what> [<folder>]"
//                             staff's action in the administration (above): "switch" to the
//                             folder, or "backup"; "at the administration" before it, on "go"
//                             what came of it
//   "messages"                every message and question the account met, one paragraph each
//   "answer <button>"         the button the next question of the program gets (else the first)
//   "terminal-available"      the computer has the terminal's session installed
//   "terminal-setting"        the library's setting that asks for the terminal mode turned on
//   "shell"                   the account's own shell setting ("system.ini")
//   "terminal"                whether the program runs as the terminal
// Its exit code is 0 once the test has closed its end of the link, 1 when a check failed in it
// (a window the dialog script did not expect: its report is in the test's output).
int AccountDesk(AccountProcess::Link& test, const QString& folder, unsigned port,
                const QString& earlierFolder = {}) {
  AccountPlatform platform;
  platform.setSleepsSkipped(true);
  platform.setEarlierProgramFolder(earlierFolder);
  std::deque<int> answers;
  MessageQuestion::InstallHook(
      [&](const QString& text, const QString&, const QString&, const QString&) {
        platform.texts.append(text);
        if (answers.empty()) return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
      });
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
      if (!FirstRunInstall::HoldsLibrary(folder))
        FirstRunInstall::Install(BundledKind::Demo, DatabaseFolderFile(ConfigRole::DatabaseFile));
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
    } else if (command == "backup" || command == "backup-to") {
      const QByteArray line =
          BackUpIntoFolder(command == "backup" ? folder : QString::fromUtf8(words.value(1)));
      if (IsDatabaseOpen(false)) holdCommits();
      test.Send(line);
    } else if (command == "close") {
      const size_t shutdowns = platform.shutdownRequests().size();
      ExitProgram(g_bTerminalMode, false, true);
      test.Send(platform.shutdownRequests().size() == shutdowns ? "closed"
                                                                : "closed, computer shut down");
    } else if (command == "administration") {
      test.Send(RunAdministration(test,
                                  words.value(1) == "switch" ? VMSystemAdminDlg::kMaintenanceButton
                                                             : VMSystemAdminDlg::kBackupButton,
                                  QString::fromUtf8(words.value(2)), platform.texts));
    } else if (command == "messages") {
      test.Send(platform.texts.join(u"\n\n"_s).toUtf8());
    } else if (command == "answer") {
      answers.push_back(number(1));
      test.Send("answered");
    } else if (command == "terminal-available") {
      platform.setTerminalModeAvailable(true);
      test.Send("available");
    } else if (command == "terminal-setting") {
      g_pConfig->Edit();
      g_pConfigSet->m_Run_DeactivateWindows = true;
      g_pConfig->Update();
      test.Send("set");
    } else if (command == "shell") {
      const std::optional<QString> shell = platform.ReadShellSetting();
      test.Send(shell ? QByteArray("shell " + shell->toUtf8()) : QByteArray("shell unreadable"));
    } else if (command == "terminal") {
      test.Send(g_bTerminalMode ? "terminal" : "staff");
    }
  }
  MessageQuestion::InstallHook({});
  BusyWait::SetClock(nullptr);
  return ::testing::Test::HasFailure() ? 1 : 0;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// One step of an account's program: what it reports.
QByteArray Step(AccountProcess& account, const QByteArray& command) {
  account.Send(command);
  return account.Receive().value_or("(ended)");
}

// A new library with the settings file naming its folder, as an account of the group leaves it.
bool MakeLibraryWithSettings(const QString& folder) {
  Database db;
  db.Open(QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile)));
  CreateSchema(db);
  g_strProgramFolder = g_strDatabaseFolder = folder;
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = 0;
  return WriteIniFile();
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
  ASSERT_TRUE(accounts.WriteSettingsForAllAccounts(dir.filePath(u"xdg"_s), folder));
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
  const auto lend = [](int32_t copy, int32_t user) -> QByteArray {
    return ' ' + QByteArray::number(copy) + ' ' + QByteArray::number(user);
  };

  ASSERT_EQ(Step(first, "open"), "opened 0");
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
  EXPECT_EQ(Step(first, "lend" + lend(copies[0], users[0])), "lent");
  EXPECT_EQ(Step(first, "close"), "closed");
  ASSERT_EQ(Step(second, "start"), "started " + folder.toUtf8());
  {
    Database db;
    db.OpenReadOnly(database);
    const int64_t titles = CountRows(db, u"SELECT count(*) FROM BooksTab"_s);
    EXPECT_GT(titles, 0);
    EXPECT_EQ(Step(second, "library"), "titles " + QByteArray::number(titles) + " loans " +
                                           QByteArray::number(loansBefore + 1));
  }
  // Its own data folder holds only the settings file that refers to the shared folder.
  const QString secondsData = accounts.At(1).home + u"/.local/share/tavik"_s;
  EXPECT_EQ(QDir(secondsData).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"tavik.ini"_s});
  EXPECT_EQ(ReadFolderKey(SettingsFilePath(secondsData)), folder);
  EXPECT_EQ(Step(second, "lend" + lend(copies[1], users[1])), "lent");
  EXPECT_EQ(Step(second, "backup"), folder.toUtf8() + "/ ...erfolgreich");
  EXPECT_EQ(Step(second, "close"), "closed");

  // At once: each account lends while the other holds the write lock of its own lend.
  ASSERT_EQ(Step(first, "open"), "opened 0");
  ASSERT_EQ(Step(second, "open"), "opened 0");
  EXPECT_TRUE(server.Finish());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    AccountProcess& holder = round % 2 == 0 ? first : second;
    AccountProcess& waiter = round % 2 == 0 ? second : first;
    const size_t copy = 2 + 2 * round;
    ASSERT_EQ(Step(holder, "lend-holding" + lend(copies[copy], users[0])), "holding");
    ASSERT_EQ(Step(waiter, "lend-waiting" + lend(copies[copy + 1], users[1])), "waiting");
    EXPECT_EQ(Step(holder, "go"), "lent");
    EXPECT_EQ(waiter.Receive(), "lent");
  }
  EXPECT_EQ(Step(first, "close"), "closed");
  EXPECT_EQ(Step(second, "close"), "closed");

  // Nobody met a refusal or a notice.
  EXPECT_EQ(Step(first, "messages"), "");
  EXPECT_EQ(Step(second, "messages"), "");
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
                             CopyRecord::PathFor(ConfigString(ConfigRole::HardDiskCopyFile)),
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

// The earlier version's program folder is shared by the accounts of the computer: a folder of
// their group (set-group-id), or one simply open to everyone with its files too. The first
// account's start (umask 077) moves the library from there into its own data folder and leaves
// the note for the others, readable by everyone and without a word about groups; the second
// account's first start, with no settings file for all accounts yet, is told where the library
// went and that "Datenbank verschieben" and that file share it. A note the second account cannot
// read (taken from it here) still stops the demo: the question names the note. "Nein" installs
// nothing.
TEST(SharedLibraryAccountsTest, ASecondAccountsFirstStartSaysWhereTheMovedLibraryWent) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  struct Case {
    const char* name;
    bool openToEveryone; // else a set-group-id folder of the accounts' group
    bool noteReadable;
  };
  const Case cases[] = {
      {"a folder of the group", false, true},
      {"a folder open to everyone", true, true},
      {"a note the second account cannot read", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestAccounts accounts(dir.path(), 2);
    const QString earlier = dir.filePath(u"programm"_s);
    if (c.openToEveryone) {
      ASSERT_TRUE(QDir().mkpath(earlier));
      ASSERT_TRUE(GiveOwnership(earlier, FileOwnership{0, 0, 0777}));
    } else {
      ASSERT_TRUE(accounts.MakeSharedFolder(earlier));
    }
    const QString config = dir.filePath(u"xdg"_s);
    ASSERT_TRUE(QDir().mkpath(config));
    for (const int i : {0, 1})
      accounts.At(i).environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
    // The first account's start signs on to the server until its end.
    FakeServer server;
    server.Accept().Send("SVCMD19~@@>").ReadToEnd();
    {
      // The earlier version's library, readable and writable by the group (or by everyone).
      const ScopedUmask umask(c.openToEveryone ? 0 : 007);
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

    const QString firstsData = accounts.At(0).home + u"/.local/share/tavik"_s;
    ASSERT_EQ(Step(first, "start"), "started " + firstsData.toUtf8());
    EXPECT_EQ(Step(first, "close"), "closed");
    EXPECT_TRUE(server.Finish());
    EXPECT_EQ(Step(first, "messages"),
              (u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im Programmordner '"_s +
               earlier + u"'. Sie wurden in den Datenordner '"_s + firstsData +
               u"' verschoben, wo eine neue Installation des Programms sie nicht löscht."_s)
                  .toUtf8());
    const std::optional<MoveNote> note = MoveNote::Read(earlier);
    ASSERT_TRUE(note);
    const std::optional<FileOwnership> noteAccess = OwnershipOf(MoveNote::PathIn(earlier));
    ASSERT_TRUE(noteAccess);
    EXPECT_EQ(noteAccess->mode & 0444, 0444u);
    if (!c.noteReadable) {
      ASSERT_TRUE(GiveOwnership(MoveNote::PathIn(earlier),
                                FileOwnership{noteAccess->owner, noteAccess->group, 0600}));
    }

    EXPECT_EQ(Step(second, "start"), "not started");
    const QString shareIt =
        u"in einen gemeinsamen Ordner verschieben und diesen in '"_s + config +
        u"/tavik/tavik.ini' eintragen. Soll TAVIK hier stattdessen die Demo-Datenbank "
        u"installieren? Bei 'Nein' wird TAVIK beendet."_s;
    const QString question =
        c.noteReadable
            ? QString(u"Das Benutzerkonto '"_s + QString::number(accounts.At(0).uid) +
                      u"' hat die Datenbank von TAVIK am "_s + note->Date() + u" aus '"_s +
                      earlier + u"' in seinen Datenordner '"_s + firstsData +
                      u"' verschoben. Damit alle Benutzerkonten sie benutzen: dort mit "
                      u"'Datenbank verschieben' "_s)
            : QString(u"Ein anderes Benutzerkonto hat die Datenbank von TAVIK aus '"_s + earlier +
                      u"' verschoben; wohin, steht dort in 'tavik-verschoben.ini', das dieses "
                      u"Benutzerkonto nicht lesen kann. Damit alle Benutzerkonten sie benutzen: "
                      u"im anderen Benutzerkonto mit 'Datenbank verschieben' "_s);
    EXPECT_EQ(Step(second, "messages"), (question + shareIt).toUtf8());
    EXPECT_EQ(Entries(accounts.At(1).home + u"/.local/share/tavik"_s), QStringList());
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
  }
}

// One library, two accounts of one computer: the public terminal's and a staff account's. The
// terminal's account turns on the library's setting for the terminal mode; the staff account's
// next start asks once, and its "Abbruch" is kept for it: from then on it starts as staff, and its
// end shuts nothing down. The terminal's account answers "bei Computerstart" and from then on
// runs as the terminal: its end shuts the computer down.
TEST(SharedLibraryAccountsTest, TheTerminalModeStaysWithTheTerminalsAccount) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 2);
  const QString folder = dir.filePath(u"bibliothek"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(folder));
  ASSERT_TRUE(accounts.WriteSettingsForAllAccounts(dir.filePath(u"xdg"_s), folder));
  // Nothing listens on port 0: no server, and none is needed, as the accounts take turns.
  const auto desk = [&](AccountProcess::Link& test) { return AccountDesk(test, folder, 0); };
  AccountProcess terminal(accounts.At(0), desk);
  AccountProcess staff(accounts.At(1), desk);
  ASSERT_TRUE(terminal.Started() && staff.Started());
  for (AccountProcess* account : {&terminal, &staff})
    ASSERT_EQ(Step(*account, "terminal-available"), "available");
  const QByteArray started = "started " + folder.toUtf8();

  ASSERT_EQ(Step(terminal, "open"), "opened 0");
  EXPECT_EQ(Step(terminal, "terminal-setting"), "set");
  EXPECT_EQ(Step(terminal, "close"), "closed");

  EXPECT_EQ(Step(staff, "start"), "not started");
  EXPECT_EQ(Step(staff, "shell"), "shell desktop");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Step(staff, "start"), started);
    EXPECT_EQ(Step(staff, "terminal"), "staff");
    EXPECT_EQ(Step(staff, "close"), "closed");
  }

  EXPECT_EQ(Step(terminal, "answer 2"), "answered");
  EXPECT_EQ(Step(terminal, "start"), "not started");
  EXPECT_EQ(Step(terminal, "shell"), "shell " + ProgramShellEntry().toUtf8());
  ASSERT_EQ(Step(terminal, "start"), started);
  EXPECT_EQ(Step(terminal, "terminal"), "terminal");
  EXPECT_EQ(Step(terminal, "close"), "closed, computer shut down");

  ASSERT_EQ(Step(staff, "start"), started);
  EXPECT_EQ(Step(staff, "terminal"), "staff");
  EXPECT_EQ(Step(staff, "close"), "closed");

  // Each account was asked once.
  const QByteArray question =
      "TAVIK ist so konfiguriert, nur bei deaktivierter Arbeitsoberfläche (Desktop) ausgeführt zu "
      "werden. Soll TAVIK jetzt oder erst beim nächsten Computerstart gestartet werden ?";
  EXPECT_EQ(Step(staff, "messages"), question);
  EXPECT_EQ(Step(terminal, "messages"), question);
  EXPECT_EQ(terminal.Finish(), 0);
  EXPECT_EQ(staff.Finish(), 0);
}

// "No access" is no "no library": an account outside the group of the shared folder is told
// which folder or file it may not open and which group it must join, never that the folder holds
// no library or that the database is write-protected, and nothing is installed or written: at
// its first start, whether the folder or only its settings file is closed to it, and at a later
// start, after it was taken out of the group, also where only the database is closed to it. A
// closed folder of a system group (root's) above the shared folder is to be opened to the
// library's group: no account is to join root's group.
TEST(SharedLibraryAccountsTest, AnAccountOutsideTheSharedFoldersGroupIsToldToJoinIt) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  enum class Closed { Folder, Settings, Database, FolderAbove };
  struct Case {
    const char* name;
    Closed closed;
    bool laterStart; // the account's own settings file refers to the folder already
  };
  const Case cases[] = {
      {"first start, the folder closed to it", Closed::Folder, false},
      {"first start, its settings file closed to it", Closed::Settings, false},
      {"later start, taken out of the group", Closed::Folder, true},
      {"later start, only the database closed to it", Closed::Database, true},
      {"first start, a folder of root's above it closed", Closed::FolderAbove, false},
      {"later start, a folder of root's above it closed", Closed::FolderAbove, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestAccounts accounts(dir.path(), 1);
    TestAccount& outsider = accounts.Outsider(0);
    const QString above = dir.filePath(u"oben"_s);
    const QString folder = above + u"/bibliothek"_s;
    ASSERT_TRUE(QDir().mkpath(above));
    ASSERT_TRUE(accounts.MakeSharedFolder(folder));
    const QString config = dir.filePath(u"xdg"_s);
    ASSERT_TRUE(accounts.WriteSettingsForAllAccounts(config, folder));
    {
      // The group's library, as an account of the group left it.
      const ScopedUmask umask(007);
      ASSERT_TRUE(MakeLibraryWithSettings(folder));
    }
    for (const QString& name : Entries(folder))
      ASSERT_TRUE(GiveOwnership(QDir(folder).filePath(name),
                                FileOwnership{0, accounts.SharedGroup(), 0660}));
    if (c.closed == Closed::Settings || c.closed == Closed::Database) {
      ASSERT_TRUE(GiveOwnership(folder, FileOwnership{0, accounts.SharedGroup(), S_ISGID | 0775}));
    }
    if (c.closed == Closed::Database) {
      ASSERT_TRUE(
          GiveOwnership(SettingsFilePath(folder), FileOwnership{0, accounts.SharedGroup(), 0664}));
    }
    if (c.closed == Closed::FolderAbove) {
      ASSERT_TRUE(GiveOwnership(folder, FileOwnership{0, accounts.SharedGroup(), S_ISGID | 0775}));
      ASSERT_TRUE(GiveOwnership(above, FileOwnership{0, 0, 0700}));
    } else {
      ASSERT_TRUE(GiveOwnership(above, FileOwnership{0, 0, 0755}));
    }
    const QString data = outsider.home + u"/.local/share/tavik"_s;
    if (c.laterStart) {
      ASSERT_TRUE(QDir().mkpath(data));
      const QByteArray own =
          (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u'=' + folder + u'\n').toUtf8();
      QFile file(SettingsFilePath(data));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(own), own.size());
      file.close();
      for (const QString& path :
           QStringList{outsider.home + u"/.local"_s, outsider.home + u"/.local/share"_s, data,
                       SettingsFilePath(data)})
        ASSERT_TRUE(GiveOwnership(path, FileOwnership{outsider.uid, outsider.gid,
                                                      QFileInfo(path).isDir() ? 0700u : 0600u}));
    }
    const QStringList dataBefore = Entries(data);
    const QStringList sharedBefore = Entries(folder);

    AccountProcess account(
        outsider, [&](AccountProcess::Link& test) { return AccountDesk(test, QString(), 0); });
    ASSERT_TRUE(account.Started());
    EXPECT_EQ(Step(account, "start"), "not started");
    const QString group = QString::number(accounts.SharedGroup());
    const QString accountName = QString::number(outsider.uid);
    QString refusal = u"Das Benutzerkonto '"_s + accountName + u"' darf "_s;
    switch (c.closed) {
      case Closed::Folder:
        refusal += u"den Ordner '"_s + folder +
                   u"' nicht öffnen. Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s +
                   group + u"' des Ordners aufnehmen."_s;
        break;
      case Closed::Settings:
      case Closed::Database:
        refusal += u"die Datei '"_s +
                   (c.closed == Closed::Settings
                        ? SettingsFilePath(folder)
                        : QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile))) +
                   u"' nicht lesen. Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s +
                   group + u"' der Datei aufnehmen."_s;
        break;
      case Closed::FolderAbove:
        refusal += u"den Ordner '"_s + above +
                   u"' nicht öffnen. Bitte lassen Sie den Ordner für die Gruppe der Bibliothek "
                   u"freigeben."_s;
        break;
    }
    EXPECT_EQ(Step(account, "messages"), (refusal + u" TAVIK wird beendet."_s).toUtf8());
    EXPECT_EQ(account.Finish(), 0);
    EXPECT_EQ(Entries(data), dataBefore);
    EXPECT_EQ(Entries(folder), sharedBefore);
  }
}

// "Datenbank wechseln" to a library of a group the account is not in: a folder it may not open, or
// a database it may not read, is no folder without a library and no write-protected database. The
// switch says which folder or file it is and which group the account must join, as a start does,
// and the library open until then stays.
TEST(SharedLibraryAccountsTest, ASwitchToALibraryTheAccountMayNotOpenNamesItAndTheGroup) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  TestAccount& outsider = accounts.Outsider(0);
  const QString config = dir.filePath(u"xdg"_s);
  ASSERT_TRUE(QDir().mkpath(config));
  outsider.environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
  // Two libraries of the group: one in a folder closed to others, one whose database is.
  const QString closedFolder = dir.filePath(u"geschlossen"_s);
  const QString closedDatabase = dir.filePath(u"gesperrt"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(closedFolder));
  ASSERT_TRUE(QDir().mkpath(closedDatabase));
  for (const QString& folder : {closedFolder, closedDatabase})
    ASSERT_TRUE(MakeLibraryWithSettings(folder));
  const QString lockedFile = QDir(closedDatabase).filePath(ConfigString(ConfigRole::DatabaseFile));
  ASSERT_TRUE(GiveOwnership(lockedFile, FileOwnership{0, accounts.SharedGroup(), 0640}));

  AccountProcess account(
      outsider, [&](AccountProcess::Link& test) { return AccountDesk(test, QString(), 0); });
  ASSERT_TRUE(account.Started());
  const QString data = outsider.home + u"/.local/share/tavik"_s;
  ASSERT_EQ(Step(account, "start"), "started " + data.toUtf8());
  const QByteArray ownLibrary = Step(account, "library");
  const QString user = u"Das Benutzerkonto '"_s + QString::number(outsider.uid) + u"' darf "_s;
  const QString group = QString::number(accounts.SharedGroup());
  const struct {
    QString folder;
    QString refusal;
  } cases[] = {
      {closedFolder,
       user + u"den Ordner '"_s + closedFolder +
           u"' nicht öffnen. Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s + group +
           u"' des Ordners aufnehmen."_s},
      {closedDatabase,
       user + u"die Datei '"_s + lockedFile +
           u"' nicht lesen. Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s + group +
           u"' der Datei aufnehmen."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    ASSERT_EQ(Step(account, "administration switch " + QFile::encodeName(c.folder)),
              "at the administration");
    EXPECT_EQ(Step(account, "go"),
              (u"running\n\n"_s +
               QStringList({u"Wollen Sie wirklich die aktuell geöffnete Datenbank schließen und "
                            u"(bis zur erneuten Änderung) eine andere Datenbank öffnen ?"_s,
                            c.refusal,
                            u"Die neue Datenbank konnte nicht geöffnet werden. Die bisherige "
                            u"Datenbank ist weiterhin aktiv."_s})
                   .join(u"\n\n"_s))
                  .toUtf8());
    EXPECT_EQ(Step(account, "library"), ownLibrary);
  }
  EXPECT_EQ(account.Finish(), 0);
}

// A backup into a folder open to everyone (like /tmp), of a group this account is not in, is
// nobody else's: it keeps to the account's umask, and nothing is said about groups.
TEST(SharedLibraryAccountsTest, ABackupIntoAFolderOpenToEveryoneKeepsToTheUmask) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  const QString open = dir.filePath(u"offen"_s);
  ASSERT_TRUE(QDir().mkpath(open));
  ASSERT_TRUE(GiveOwnership(open, FileOwnership{0, 0, S_ISVTX | 0777}));
  const QString config = dir.filePath(u"xdg"_s);
  ASSERT_TRUE(QDir().mkpath(config));
  accounts.At(0).environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
  AccountProcess account(
      accounts.At(0), [&](AccountProcess::Link& test) { return AccountDesk(test, QString(), 0); });
  ASSERT_TRUE(account.Started());
  const QString data = accounts.At(0).home + u"/.local/share/tavik"_s;
  ASSERT_EQ(Step(account, "start"), "started " + data.toUtf8());
  EXPECT_EQ(Step(account, "backup-to " + open.toUtf8()), open.toUtf8() + "/ ...erfolgreich");
  EXPECT_EQ(Step(account, "close"), "closed");
  EXPECT_EQ(Step(account, "messages"), FirstStartNotice(data).toUtf8());
  EXPECT_EQ(account.Finish(), 0);
  EXPECT_EQ(OwnershipOf(QDir(open).filePath(ConfigString(ConfigRole::BackupFile))),
            (FileOwnership{accounts.At(0).uid, accounts.At(0).gid, 0600}));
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

// An account whose open library becomes unreadable to it (another owner took the file, mode
// 0600) switches to a folder without a library, or backs the library up: the library cannot be
// opened again, the program names the library's file and ends as it says, once and last, its
// search form and the administration's loop over, nothing left waiting behind a hidden window. A
// file it may not read is never called write-protected.
TEST(SharedLibraryAccountsTest, AProgramWhoseLibraryBecameUnreadableEndsAsItSays) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  for (const QByteArray& action : {QByteArray("switch"), QByteArray("backup")}) {
    SCOPED_TRACE(action.toStdString());
    TempDir dir;
    TestAccounts accounts(dir.path(), 1);
    const QString folder = dir.filePath(u"bibliothek"_s);
    ASSERT_TRUE(accounts.MakeSharedFolder(folder));
    ASSERT_TRUE(accounts.WriteSettingsForAllAccounts(dir.filePath(u"xdg"_s), folder));
    const QString empty = dir.filePath(u"leer"_s);
    ASSERT_TRUE(accounts.MakeSharedFolder(empty));
    AccountProcess account(
        accounts.At(0), [&](AccountProcess::Link& test) { return AccountDesk(test, folder, 0); });
    ASSERT_TRUE(account.Started());
    ASSERT_EQ(Step(account, "open"), "opened 0");
    ASSERT_EQ(Step(account, "administration " + action + ' ' + QFile::encodeName(empty)),
              "at the administration");
    const QString database = QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile));
    ASSERT_TRUE(GiveOwnership(database, OtherOwnership(0600)));

    const QList<QByteArray> outcome = Step(account, "go").split('\n');
    EXPECT_EQ(outcome.value(0), "ended");
    const QByteArray said = outcome.mid(1).join('\n');
    EXPECT_TRUE(said.contains(QFile::encodeName(database))) << said.toStdString();
    // The end is said once, last; a file that cannot be read is not called write-protected.
    EXPECT_TRUE(said.endsWith("TAVIK wird beendet.")) << said.toStdString();
    EXPECT_EQ(said.count("TAVIK wird beendet."), 1) << said.toStdString();
    EXPECT_FALSE(said.contains("schreibgeschützt")) << said.toStdString();
    if (action == "backup") {
      // Three boxes: the backup not made and why, the open's refusal, the end.
      EXPECT_TRUE(said.trimmed().startsWith("Fehler beim Kopieren der Datenbank. Sicherung kann "
                                            "nicht erstellt werden. Das Benutzerkonto"))
          << said.toStdString();
      EXPECT_EQ(said.trimmed().split('\n').count(QByteArray()), 2) << said.toStdString();
    }
    EXPECT_EQ(account.Finish(), 0);
  }
}

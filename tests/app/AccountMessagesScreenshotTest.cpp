#include "AppTest.h"

#include "app/EarlierProgramFolder.h"
#include "app/MoveNote.h"
#include "app/RunStartup.h"
#include "app/SystemSettings.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/GzFile.h"
#include "data/connection/FoundRescue.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LastSeenNote.h"
#include "data/connection/LibraryChoice.h"
#include "data/connection/LibraryReopen.h"
#include "platform/AccessRefusal.h"
#include "platform/WholeFileWriter.h"
#include "support/AccountProcess.h"
#include "support/AnsweringPlatform.h"
#include "support/FileBytes.h"
#include "support/FileOwnership.h"
#include "support/LibraryNotices.h"
#include "support/PageDamages.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"
#include "support/gui/RealScreen.h"
#include "support/gui/Screenshots.h"
#include "ui/VMMessageDlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the start's messages about the accounts of a computer for review, written to
// TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
class AccountMessagesScreenshotTest : public AppTest {
protected:
  static void Save(const QString& text, const QString& caption2, const QString& name) {
    VMMessageDlg box(text, caption2.isEmpty() ? u"OK"_s : u"Nein"_s, caption2, QString(), nullptr);
    box.show();
    QCoreApplication::processEvents();
    const QImage image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(ScreenshotFolder()).filePath(name))) << qPrintable(name);
  }

  // The next message box the program shows is pictured on its screen as name, and answered with
  // button. Its text holds says; it lies wholly on the screen, with the focus on its first button,
  // and each of its captions fits its button.
  void ExpectPictured(const QString& name, int button, const QString& says = {},
                      const std::function<void()>& beforeAnswer = {}) {
    dialogs.Expect<VMMessageDlg>([name, button, says, beforeAnswer](VMMessageDlg& box) {
      EXPECT_TRUE(box.DescriptiveText().contains(says)) << qPrintable(box.DescriptiveText());
      // On an X server the box as the window manager framed it, else as Qt placed it.
      const bool real = RealScreen::Active();
      EXPECT_TRUE(!real || RealScreen::Settle(box)) << qPrintable(name);
      EXPECT_TRUE(box.screen()->geometry().contains(real ? RealScreen::Frame(box) : box.geometry()))
          << qPrintable(name);
      EXPECT_EQ(box.focusWidget(), box.GetDlgItem(VMMessageDlg::kButton1)) << qPrintable(name);
      for (const int id :
           {VMMessageDlg::kButton1, VMMessageDlg::kButton2, VMMessageDlg::kButton3}) {
        const auto* caption = qobject_cast<QPushButton*>(box.GetDlgItem(id));
        if (caption->isVisible())
          EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                    caption->contentsRect().width())
              << qPrintable(name + u": "_s + caption->text());
      }
      EXPECT_TRUE((real ? RealScreen::Picture() : ScreenPicture(box))
                      .save(QDir(ScreenshotFolder()).filePath(name)));
      if (beforeAnswer) beforeAnswer();
      ScriptedDialogs::Press(box, button);
    });
  }
};

TEST_F(AccountMessagesScreenshotTest, StartMessages) {
  Save(MoveNote(u"/home/bibliothek/.local/share/tavik"_s, u"bibliothek"_s, u"12.03.2026"_s)
           .Question(u"/opt/tavik/bin"_s, u"/etc/xdg/tavik/tavik.ini"_s),
       u"Ja"_s, u"account-moved-library.png"_s);

  TempDir config;
  platform.setSystemConfigFolders({config.path()});
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"tavik"_s)));
  ASSERT_TRUE(config.writeFile(
      u"tavik/tavik.ini"_s,
      (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u"=/srv/tavik/bibliothek\n"_s)
          .toUtf8()));
  SystemSettings noLibrary(Folder());
  ASSERT_EQ(noLibrary.Take(), SystemSettings::Result::Refused);
  Save(noLibrary.Message(), {}, u"account-system-settings-no-library.png"_s);
  ASSERT_TRUE(QFile::remove(config.filePath(u"tavik/tavik.ini"_s)));
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"tavik/tavik.ini"_s)));
  SystemSettings unreadable(Folder());
  ASSERT_EQ(unreadable.Take(), SystemSettings::Result::Refused);
  Save(unreadable.Message(), {}, u"account-system-settings-unreadable.png"_s);

  TempDir earlier;
  ASSERT_TRUE(earlier.writeFile(ConfigString(ConfigRole::DatabaseFile), QByteArray(40000, 'x')));
  ASSERT_TRUE(earlier.writeFile(u"tavik.ini"_s, "[TAVIK]\n"));
  platform.setFreeBytes(Folder(), 300 * 1024);
  EarlierProgramFolder move(earlier.path(), Folder());
  ASSERT_EQ(move.Move(), EarlierProgramFolder::Result::Failed);
  Save(move.FailedMessage(), {}, u"account-move-no-room.png"_s);

  Save(MoveNote::UnreadableQuestion(u"/home/verwaltung/programme/tavik/build/release/src"_s,
                                    u"/etc/xdg/tavik/tavik.ini"_s),
       u"Ja"_s, u"account-unreadable-note.png"_s);
}

// The start's messages to an account that may not open the shared folder, or may not read its
// settings file, as an account outside the folder's group meets them (only root can start one).
TEST_F(AccountMessagesScreenshotTest, NoAccessMessages) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  TestAccount& outsider = accounts.Outsider(0);
  const QString folder = dir.filePath(u"bibliothek"_s);
  ASSERT_TRUE(accounts.MakeSharedFolder(folder));
  ASSERT_TRUE(accounts.WriteSettingsForAllAccounts(dir.filePath(u"xdg"_s), folder));
  AccountProcess account(outsider, [&](AccountProcess::Link& test) {
    AnsweringPlatform platform;
    platform.setSystemConfigFolders({dir.filePath(u"xdg"_s)});
    for (int i = 0; i < 2 && test.Receive(); ++i) {
      SystemSettings system(platform.ProgramFolder());
      system.Take();
      test.Send(system.Message().toUtf8());
    }
    // A later start's check of a library below a folder of root's.
    if (test.Receive())
      test.Send((AccessRefusal::For(dir.filePath(u"oben/bibliothek/tavik.db"_s)) +
                 u" TAVIK wird beendet."_s)
                    .toUtf8());
    // A working copy beside a database of root's group.
    if (test.Receive()) {
      WholeFileWriter::WriteFile(outsider.home + u"/tavik.db.kopie"_s, "Kopie", true,
                                 outsider.home + u"/tavik.db"_s);
      test.Send(platform.texts.value(platform.texts.size() - 1).toUtf8());
    }
    return 0;
  });
  ASSERT_TRUE(account.Started());
  account.Send("Ordner");
  Save(QString::fromUtf8(account.Receive().value_or(QByteArray())), {},
       u"account-no-access-folder.png"_s);
  // The folder open to everyone, its settings file the group's alone.
  ASSERT_TRUE(QFile::copy(dir.filePath(u"xdg/tavik/tavik.ini"_s), SettingsFilePath(folder)));
  ASSERT_TRUE(GiveOwnership(SettingsFilePath(folder), {0, accounts.SharedGroup(), 0660}));
  ASSERT_TRUE(GiveOwnership(folder, {0, accounts.SharedGroup(), S_ISGID | 0775}));
  account.Send("Datei");
  Save(QString::fromUtf8(account.Receive().value_or(QByteArray())), {},
       u"account-no-access-file.png"_s);
  // A folder of root's above a library closed.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(u"oben/bibliothek"_s)));
  ASSERT_TRUE(GiveOwnership(dir.filePath(u"oben"_s), {0, 0, 0700}));
  account.Send("Ordner darüber");
  Save(QString::fromUtf8(account.Receive().value_or(QByteArray())), {},
       u"account-no-access-system-folder.png"_s);
  {
    QFile database(outsider.home + u"/tavik.db"_s);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(GiveOwnership(outsider.home + u"/tavik.db"_s, {0, 0, 0664}));
  account.Send("Datenbank von root");
  Save(QString::fromUtf8(account.Receive().value_or(QByteArray())), {},
       u"account-system-group-file.png"_s);
  EXPECT_EQ(account.Finish(), 0);
}

// A start whose settings name a folder without a library or without a settings file (a share
// not mounted), and one whose write-protected settings file would change.
TEST_F(AccountMessagesScreenshotTest, MissingLibraryAndSettingsMessages) {
  TempDir library;
  const auto start = [&](const QString& name, int button) {
    ExpectPictured(name, button);
    EXPECT_FALSE(RunStartup());
  };
  g_strProgramFolder = Folder();
  g_strDatabaseFolder = library.path();
  g_strServerComputer = u"127.0.0.1"_s;
  ASSERT_TRUE(WriteIniFile());
  start(u"start-library-missing.png"_s, VMMessageDlg::kButton1);
  ASSERT_TRUE(QFile::remove(SettingsFilePath(library.path())));
  start(u"start-settings-folder-unreachable.png"_s, VMMessageDlg::kButton1);

  ASSERT_TRUE(QFile::remove(SettingsFilePath(Folder())));
  MakeDatabase();
  g_strDatabaseFolder = Folder();
  ASSERT_TRUE(WriteIniFile());
  ASSERT_TRUE(platform.WritePrivateProfileString(u"TAVIK"_s, ConfigString(ConfigRole::ComputerKey),
                                                 QString(), SettingsFilePath(Folder())));
  ASSERT_TRUE(QFile::setPermissions(SettingsFilePath(Folder()), QFile::ReadOwner));
  start(u"start-settings-not-written.png"_s, VMMessageDlg::kButton1);
  QFile::setPermissions(SettingsFilePath(Folder()), QFile::ReadOwner | QFile::WriteOwner);
}

// "Abbruch" to the terminal-mode question when the account's shell setting cannot be written.
TEST_F(AccountMessagesScreenshotTest, TerminalAnswerNotKept) {
  platform.setTerminalModeAvailable(true);
  platform.setShellWritesFail(true);
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  dialogs.Expect<VMMessageDlg>(
      [](VMMessageDlg& box) { ScriptedDialogs::Press(box, VMMessageDlg::kButton1); });
  ExpectPictured(u"account-terminal-answer-not-kept.png"_s, VMMessageDlg::kButton1);
  EXPECT_FALSE(RunStartup());
}

// The messages about the state of the library's files, with the first answer, which leaves the
// files as they are unless an entry answers earlier questions otherwise: the library lies in a
// folder deeper than a home's library folder, and each text is the program's own (the
// write-back's notice word for word, with a home's path), most of them met in a file situation
// set up for them.
TEST_F(AccountMessagesScreenshotTest, LibraryStateMessages) {
  TempDir home;
  const QString folder = home.filePath(u"home/bibliothek/.local/share/tavik"_s);
  ASSERT_TRUE(QDir().mkpath(folder));
  g_strProgramFolder = Folder();
  g_strDatabaseFolder = folder;
  g_strServerComputer = u"127.0.0.1"_s;
  ASSERT_TRUE(WriteIniFile());
  const QString database = folder + u'/' + ConfigString(ConfigRole::DatabaseFile);
  const QString copy = folder + u'/' + ConfigString(ConfigRole::HardDiskCopyFile);
  const QString rescue = folder + u"/tavik_gerettet.db"_s;
  const auto library = [](const QString& path) {
    Database db;
    db.Open(path);
    CreateSchema(db);
  };
  library(database);
  library(copy);
  const auto execute = [](const QString& path, const QString& sql) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(sql);
  };
  // The folder with staff's own library alone, a title of its own in it, opened and closed
  // once: its hard-disk copy and the copy's record are of it.
  const auto closedOwnLibrary = [&](BundledKind kind) {
    DeleteTableObjects();
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      if (folder + u'/' + name != SettingsFilePath(folder))
        ASSERT_TRUE(QFile::remove(folder + u'/' + name));
    ASSERT_TRUE(WriteBytes(database, BundledDatabase(kind)));
    execute(database, u"INSERT INTO BooksTab (Title) VALUES ('Momo')"_s);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
  };
  // Another school's library, numbered as the program numbers one at its first open, written
  // over the file at path in place.
  const auto anotherLibraryOver = [&](const QString& path) {
    // Put there by hand: the program holds no library of an earlier close.
    HeldLibrary::Release();
    ASSERT_TRUE(WriteBytes(path, BundledDatabase(BundledKind::Start)));
    execute(path, u"PRAGMA application_id=4242"_s);
  };
  // Another school's library with a title of its own, kept aside beside staff's library.
  const QString otherKept = KeptAsideFiles::NameFor(database, KeptAsideFiles::Kind::Replaced);
  const auto anotherLibraryKept = [&] {
    anotherLibraryOver(otherKept);
    execute(otherKept, u"INSERT INTO BooksTab (Title) VALUES ('Andere')"_s);
  };
  // The copy written an hour before the rescue.
  const auto copyAnHourOlder = [&] {
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
  };
  // An older state of the library copied under its name, the copy holding the later one.
  const auto olderStateUnderTheName = [&] {
    closedOwnLibrary(BundledKind::Start);
    const QByteArray older = BytesOf(database);
    execute(database, u"UPDATE InfoTab SET Per_Institution='Später'"_s);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    ASSERT_TRUE(WriteBytes(database, older));
  };
  const struct {
    QString name;
    QString says;
    std::function<void()> show;
    // The file situation, set up before the boxes are expected.
    std::function<void()> ready = [] {};
    // The answers to the questions before the box pictured.
    std::vector<int> answers = {};
    // What staff do before they answer the box pictured.
    std::function<void()> beforeAnswer = {};
  } messages[] = {
      {u"library-older-than-copy.png"_s, u"ist ein älterer Stand"_s,
       [&] {
         EXPECT_EQ(
             LibraryChoice::Ask(database, copy,
                                KeptAsideFiles::NameFor(database, KeptAsideFiles::Kind::NotChosen),
                                WhoseLibrary::Name::OlderState),
             LibraryChoice::Choice::End);
       }},
      {u"library-rescue-found.png"_s, u"weiterarbeiten?"_s,
       [&] {
         library(rescue);
         // A title the library lacks.
         execute(rescue, u"INSERT INTO BooksTab (Title) VALUES ('Gerettet')"_s);
         FoundRescue::Offer(database, folder + u"/keine_sicherung.db"_s);
         EXPECT_TRUE(QFileInfo::exists(rescue));
       }},
      {u"library-rescue-found-damaged.png"_s, u"Sie ist beschädigt"_s,
       [&] {
         ASSERT_TRUE(QFile::remove(rescue));
         QFile damaged(rescue);
         ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
         damaged.write(QByteArray(8192, 'x'));
         damaged.close();
         FoundRescue::Offer(database, folder + u"/keine_sicherung.db"_s);
       }},
      {u"library-copy-written-back.png"_s, u"tavik_defekt.db"_s,
       [] {
         MessageQuestion::Ask(LibraryNotices::CopyWrittenBack(
                                  u"/home/bibliothek/.local/share/tavik/tavik_defekt.db"_s),
                              u"OK"_s);
       }},
      {u"library-copy-written-back-after-the-start.png"_s, u"tavik_defekt.db"_s,
       [] {
         MessageQuestion::Ask(LibraryNotices::CopyWrittenBackAfterTheStart(
                                  u"/home/bibliothek/.local/share/tavik/tavik_defekt.db"_s),
                              u"OK"_s);
       }},
      {u"library-not-reopened.png"_s, u"TAVIK wird beendet."_s, [] { LibraryReopen::SayTheEnd(); }},
      {u"library-older-kept.png"_s,
       u"tavik_nicht_gewaehlt.db' aufbewahrt; beim nächsten"_s,
       [&] { EXPECT_TRUE(LibraryChoice::Settle(database, copy).open); },
       olderStateUnderTheName,
       {VMMessageDlg::kButton3}},
      {u"library-older-copy-taken.png"_s,
       u"tavik_nicht_gewaehlt.db' aufbewahrt."_s,
       [&] { EXPECT_TRUE(LibraryChoice::Settle(database, copy).open); },
       olderStateUnderTheName,
       {VMMessageDlg::kButton2}},
      // Another school's library kept aside is offered as another library, and left aside.
      {u"library-kept-other-library.png"_s, u"sie enthält eine andere Datenbank"_s,
       [&] {
         EXPECT_FALSE(FoundRescue::Offer(database, copy));
         EXPECT_TRUE(QFileInfo::exists(otherKept));
       },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         anotherLibraryKept();
       }},
      // Another school's library copied over the name between two starts: the start asks.
      {u"library-other-library-under-the-name.png"_s, u"als in der Festplattensicherung"_s,
       [&] { EXPECT_FALSE(LibraryChoice::Settle(database, copy).open); },
       [&] {
         QFile::remove(rescue);
         closedOwnLibrary(BundledKind::Start);
         anotherLibraryOver(database);
         copyAnHourOlder();
       }},
      // The library's file lost, and another school's library kept aside taken in its place
      // ("Verwenden"): the close asks before the copy, still staff's own, goes.
      {u"library-close-copy-of-other-library.png"_s, u"Mit 'Ja' wird die Festplattensicherung"_s,
       [] { CloseDatabase(true); },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_TRUE(QFile::remove(database));
         anotherLibraryKept();
         dialogs.Expect<VMMessageDlg>(
             [](VMMessageDlg& box) { ScriptedDialogs::Press(box, VMMessageDlg::kButton2); });
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
       }},
      // The other library damaged now so that nothing of it can be read, the copy still staff's
      // own.
      {u"library-write-back-other-library.png"_s, u"enthält jedoch eine andere Datenbank"_s,
       [&] {
         // Why the library stays as it is, and the offer to read a backup that follows.
         platform.queueMessageAnswer(IDOK);
         dialogs.Expect<VMMessageDlg>(
             [](VMMessageDlg& box) { ScriptedDialogs::Press(box, VMMessageDlg::kButton1); });
         EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
       },
       [&] {
         DeleteTableObjects();
         ASSERT_TRUE(PageDamages::SetHeaderByte(database, 19, 3));
       }},
      {u"library-overwritten-under-the-program.png"_s,
       u"mit einer anderen Datenbank überschrieben"_s, [] { CloseDatabase(true); },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
         anotherLibraryOver(database);
       }},
      // The library's file deleted while the disk is full: the close keeps the library open
      // until staff have made room.
      {u"library-rescue-waits-for-room.png"_s,
       u"Erneut versuchen"_s,
       [&] {
         // The library saved back under its name once there is room.
         dialogs.Expect<VMMessageDlg>(
             [](VMMessageDlg& box) { ScriptedDialogs::Press(box, VMMessageDlg::kButton1); });
         CloseDatabase(true);
         EXPECT_TRUE(QFileInfo::exists(database));
       },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
         ASSERT_TRUE(QFile::remove(database));
         platform.setDiskFull(true);
       },
       {},
       [&] { platform.setDiskFull(false); }},
      // The library saved into a folder staff chose at a full disk: the next start names that
      // file and offers to take it back.
      {u"library-saved-elsewhere-taken-back.png"_s, u"Mit 'Übernehmen' kopiert TAVIK"_s,
       [&] { EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp); },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         const QString stick = home.filePath(u"media/stick"_s);
         ASSERT_TRUE(QDir().mkpath(stick));
         ASSERT_TRUE(QFile::copy(database, stick + u"/tavik_gerettet.db"_s));
         ASSERT_TRUE(QFile::remove(database));
         LastSeenNote::Write(database, stick + u"/tavik_gerettet.db"_s);
       }},
      // The library's folder renamed while the program has it open: the end says where it lies.
      {u"library-found-elsewhere.png"_s, u"liegt mit allen bis dahin gespeicherten"_s,
       [&] {
         EXPECT_EQ(CloseDatabase(true), ClosedLibrary::Elsewhere);
         ASSERT_TRUE(QDir().rename(folder + u"-alt"_s, folder));
       },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
         ASSERT_TRUE(QDir().rename(folder, folder + u"-alt"_s));
       }},
      // The library saved into a folder staff chose, its file deleted on a full disk: the next
      // start names it before the copy takes the missing library's place.
      {u"library-missing-last-seen.png"_s, u"zuletzt am"_s,
       [&] { EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp); },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
         ASSERT_TRUE(QFile::remove(database));
         platform.setDiskFull(folder, true);
         ASSERT_TRUE(QDir().mkpath(home.filePath(u"media/stick"_s)));
         platform.queueFolderAnswer(home.filePath(u"media/stick"_s));
         for (const int button : {VMMessageDlg::kButton2, VMMessageDlg::kButton1})
           dialogs.Expect<VMMessageDlg>(
               [button](VMMessageDlg& box) { ScriptedDialogs::Press(box, button); });
         EXPECT_EQ(CloseDatabase(true), ClosedLibrary::Elsewhere);
         platform.setDiskFull(folder, false);
       }},
      // Another school's library under the name when a backup is read in: the copy is asked
      // about before the rotation would put the other library in its place.
      {u"library-rotation-copy-of-other-library.png"_s,
       u"Die Sicherung wird in jedem Fall eingelesen."_s,
       [&] {
         // The restore's notice, naming where the other library was kept.
         dialogs.Expect<VMMessageDlg>(
             [](VMMessageDlg& box) { ScriptedDialogs::Press(box, VMMessageDlg::kButton1); });
         EXPECT_EQ(RestoreBackup(home.filePath(u"sicherung.gz"_s)), kResultDone);
       },
       [&] {
         closedOwnLibrary(BundledKind::Start);
         ASSERT_GT(CompressFileToGz(database, home.filePath(u"sicherung.gz"_s)), 0);
         anotherLibraryOver(database);
         execute(database, u"UPDATE InfoTab SET Per_Institution='Andere Schule'"_s);
       }},
      {u"library-media-code-counter-moved.png"_s, u"Mediencode (-000007) war bereits vergeben"_s,
       [] { EXPECT_EQ(OpenDatabaseChecked(), kResultDone); },
       [&] {
         closedOwnLibrary(BundledKind::Demo);
         // A copy of the demo holds the code -000007.
         execute(database, u"UPDATE ConfigTab SET Misc_NextMCode=7"_s);
       }},
  };
  for (const auto& message : messages) {
    SCOPED_TRACE(message.name.toStdString());
    message.ready();
    for (const int answer : message.answers)
      dialogs.Expect<VMMessageDlg>(
          [answer](VMMessageDlg& box) { ScriptedDialogs::Press(box, answer); });
    ExpectPictured(message.name, VMMessageDlg::kButton1, message.says, message.beforeAnswer);
    message.show();
    EXPECT_EQ(dialogs.Pending(), 0U);
  }
}

} // namespace

#include "AdminLibrary.h"

#include "admin/VMDatabaseDlg.h"
#include "data/backup/GzFile.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Info.h"
#include "net/ServerConnection.h"
#include "platform/FileMoves.h"
#include "support/BackupDatabases.h"
#include "support/FakeServer.h"
#include "support/FakeWaitClock.h"
#include "support/FileOwnership.h"
#include "support/LibraryNotices.h"
#include "support/OtherWorkstationLock.h"
#include "support/ScopedUmask.h"
#include "ui/VMMessageDlg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class MaintenanceDialogTest : public AdminLibraryTest {
protected:
  // Every row of every table of the open database, as text.
  static QStringList Tables() {
    QStringList rows;
    QStringList tables;
    Statement names(
        *g_pDatabase,
        u"SELECT name FROM sqlite_master WHERE type='table' AND name <> 'LibraryStates' "
        u"ORDER BY name"_s,
        Statement::Dialect::Native);
    while (names.Step())
      tables << names.ColumnText(0);
    for (const QString& table : tables) {
      Statement all(*g_pDatabase, u"SELECT * FROM \""_s + table + u'"', Statement::Dialect::Native);
      while (all.Step()) {
        QString row = table;
        for (int column = 0; column < all.ColumnCount(); ++column)
          row += u'|' + all.ColumnText(column);
        rows << row;
      }
    }
    return rows;
  }
  // The demo database under another institution's name.
  QByteArray DatabaseOf(const QString& institution) {
    const QString path = scratch.filePath(institution + u".db"_s);
    EXPECT_TRUE(scratch.writeFile(institution + u".db"_s, BundledDatabase(BundledKind::Demo)));
    {
      Database db;
      db.Open(path, false);
      db.Execute(u"UPDATE InfoTab SET Per_Institution=?"_s, {DbValue(institution)});
    }
    return Bytes(path);
  }
  static QString Institution() { return g_pInfoSet ? g_pInfoSet->m_Per_Institution : QString(); }
  // The school the demo library names, which the open library is.
  static inline const QString kOwnSchool = u"Erich-Kästner-Schule Altenbrück"_s;
  // How a notice names a library by the file it had before it was renamed to now: what now holds,
  // named as was (a rename keeps the time of last change).
  static QString NamedAs(const QString& now, const QString& was, const QString& school) {
    return u'\'' + was + u'\'' + LibraryNotices::Named(now, school).mid(now.size() + 2);
  }
  // The question before a backup that does not hold everything the library holds is read in:
  // backup (named as read from file) is what described says to the library of school.
  static QString RestoreQuestion(const QString& backup, const QString& file,
                                 const QString& backupSchool, const QString& described,
                                 const QString& school, const QString& aside) {
    return u"Die Sicherung "_s + NamedAs(backup, file, backupSchool) + u" enthält "_s + described +
           u" als die bisherige Datenbank "_s + LibraryNotices::Named(Db(), school) +
           u". Mit 'Ja, einlesen' tritt die Datenbank der Sicherung an ihre Stelle; die bisherige "
           u"Datenbank wird unverändert als '"_s +
           aside +
           u"' aufbewahrt, und Sie finden sie in der Systemverwaltung unter 'Aufbewahrte "
           u"Dateien'. Mit 'Abbruch' bleibt alles, wie es ist."_s;
  }
  // What staff read once the library under the name at was has been kept aside as aside.
  static QString KeptAside(const QString& aside, const QString& was, const QString& school) {
    return u"Die bisherige Datenbank "_s + NamedAs(aside, was, school) +
           u" wurde unverändert als '"_s + aside +
           u"' aufbewahrt; Sie finden sie in der Systemverwaltung unter 'Aufbewahrte Dateien'."_s;
  }
  // The next message box says what text makes when the box stands (a label names the minute its
  // file last changed); button is pressed.
  void ExpectMessageMade(const std::function<QString()>& text, int button) {
    dialogs.Expect<VMMessageDlg>([text, button](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(), text());
      ScriptedDialogs::Press(box, VMMessageDlg::kButton1 + button - 1);
    });
  }
  // The question before the move into a folder whose database there holds school; aside: where
  // that library is kept, "" where the library moved in holds all of it; described: what the
  // library moved in is to it.
  static QString
  MoveOverQuestion(const QString& there, const QString& school, const QString& aside = {},
                   const QString& described = u"vielleicht eine andere Datenbank"_s) {
    QString text = u"In dem ausgewählten Verzeichnis existiert bereits eine TAVIK-Datenbank "_s +
                   LibraryNotices::Named(there, school) + u". Soll diese überschrieben werden?"_s;
    if (!aside.isEmpty())
      text += u" Die Datenbank, die verschoben wird, ist "_s + described +
              u" als diese; sie wird deshalb unverändert als '"_s + aside + u"' aufbewahrt."_s;
    return text;
  }
  // A byte copy of the open library as it stands: a state of it, with its history.
  static void CopyLibraryTo(const QString& path) {
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(Db(), path));
  }
  // A backup of the database at path, made when the database last changed.
  static void Compress(const QString& path, const QString& backup) {
    ASSERT_GT(CompressFileToGz(path, backup), 0);
    QFile gz(backup);
    ASSERT_TRUE(gz.open(QIODevice::ReadWrite));
    ASSERT_TRUE(gz.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime));
  }
  // A day's work on the open library: a title taken in.
  static void TakeInATitle() {
    g_pDatabase->Execute(u"UPDATE BooksTab SET Title='Heute erfasst' "
                         u"WHERE BookID=(SELECT Min(BookID) FROM BooksTab)"_s);
  }
  static QString DaysTitles(const QString& path) {
    return Query(path, u"SELECT Count(*) FROM BooksTab WHERE Title='Heute erfasst'"_s);
  }
  QString Folder(const QString& name) {
    EXPECT_TRUE(QDir(scratch.path()).mkpath(name));
    return scratch.filePath(name);
  }
  // A database folder of this program: its settings file, with the server of this one.
  QString DatabaseFolder(const QString& name) {
    const QString folder = Folder(name);
    const QString current = g_strDatabaseFolder;
    g_strDatabaseFolder = folder;
    EXPECT_TRUE(WriteIniFile());
    g_strDatabaseFolder = current;
    EXPECT_TRUE(WriteIniFile());
    return folder;
  }
  // Runs the dialog; act presses its buttons and leaves what follows to the script.
  int Run(const std::function<void(VMDatabaseDlg&)>& act) {
    dialogs.Expect<VMDatabaseDlg>([&](VMDatabaseDlg& dialog) {
      act(dialog);
      // An action that stopped leaves the dialog open and usable.
      if (dialog.isVisible()) {
        EXPECT_TRUE(dialog.isEnabled());
        ScriptedDialogs::Press(dialog, IDCANCEL);
      }
    });
    VMDatabaseDlg dialog(nullptr);
    return dialog.DoModal();
  }

  TempDir scratch;
};

// A damaged backup changes nothing. A backup of the library as it stands is read in without a
// word. A backup nothing tells of (it carries the library's number, but no state of it: an earlier
// version's backup, or another school's file numbered alike) is read in only once staff chose so at
// a question naming both files, and the library it replaced is kept aside, unchanged.
TEST_F(MaintenanceDialogTest, AGoodBackupIsReadInAndADamagedOneChangesNothing) {
  ASSERT_TRUE(scratch.writeFile(u"gut.db"_s, DatabaseOf(u"Gesicherte Schule"_s)));
  NumberAsLibrary(scratch.filePath(u"gut.db"_s),
                  int32_t(LibraryStamp::OfFile(Db()).value_or(LibraryStamp()).library));
  const QString good = scratch.filePath(u"gut.gz"_s);
  Compress(scratch.filePath(u"gut.db"_s), good);
  const QString damaged = scratch.filePath(u"kaputt.gz"_s);
  QByteArray bytes = Bytes(good);
  bytes.truncate(bytes.size() / 2);
  ASSERT_TRUE(scratch.writeFile(u"kaputt.gz"_s, bytes));
  const QString now = scratch.filePath(u"jetzt.gz"_s);
  const QString aside = g_strDatabaseFolder + u"/tavik_ersetzt.db"_s;
  const QString replace = u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s;

  TakeInATitle();
  const QStringList before = Tables();
  for (const QString& backup : {damaged, now}) {
    SCOPED_TRACE(backup.toStdString());
    // Taken just before it is read in: every open of the library begins a state of its own.
    if (backup == now) {
      CopyLibraryTo(scratch.filePath(u"jetzt.db"_s));
      Compress(scratch.filePath(u"jetzt.db"_s), now);
    }
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(replace, 2);
                dialogs.ExpectOpenFile(backup);
                dialogs.ExpectMessage(backup == damaged
                                          ? u"Es ist ein Fehler beim Einlesen der Datenbank "
                                            u"aufgetreten."_s
                                          : u"Datenbank erfolgreich eingelesen."_s,
                                      1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
              }),
              1);
    ASSERT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(Tables(), before);
    EXPECT_FALSE(QFileInfo::exists(aside));
  }

  EXPECT_EQ(
      Run([&](VMDatabaseDlg& dialog) {
        dialogs.ExpectMessage(replace, 2);
        dialogs.ExpectOpenFile(good);
        ExpectMessageMade(
            [&]() -> QString {
              return RestoreQuestion(scratch.filePath(u"gut.db"_s), good, u"Gesicherte Schule"_s,
                                     u"vielleicht eine andere Datenbank"_s, kOwnSchool, aside);
            },
            2);
        ExpectMessageMade(
            [&]() -> QString {
              return u"Datenbank erfolgreich eingelesen. "_s + KeptAside(aside, Db(), kOwnSchool);
            },
            1);
        ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
      }),
      1);
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(Institution(), u"Gesicherte Schule"_s);
  EXPECT_EQ(Query(aside, u"SELECT Per_Institution FROM InfoTab"_s), kOwnSchool);
  EXPECT_EQ(DaysTitles(aside), u"1"_s);
}

// The backup's file dialog opens in the first stored backup path; with none stored, or one that
// is gone, in the home folder, never in the program's working folder.
TEST_F(MaintenanceDialogTest, TheBackupIsChosenFromTheFirstStoredBackupPath) {
  const QString first = Folder(u"sicherung"_s);
  const QString second = Folder(u"stick"_s);
  const struct {
    QStringList stored;
    QString opened;
  } cases[] = {
      {{first, second}, first},
      {{}, QDir::homePath()},
      {{scratch.filePath(u"ausgesteckt"_s), second}, QDir::homePath()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.join(u", "_s).toStdString());
    g_pDatabase->ExecuteNative(u"DELETE FROM TextTab WHERE TypeID=35"_s);
    for (qsizetype i = 0; i < c.stored.size(); ++i)
      g_pDatabase->ExecuteNative(
          u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (35, ?, ?)"_s,
          {DbValue(int32_t(i)), DbValue(c.stored[i])});
    const qsizetype before = dialogs.ChooserFolders().size();
    Run([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s, 2);
      dialogs.ExpectOpenFile(QString());
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
    });
    ASSERT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(dialogs.ChooserFolders().mid(before), QStringList{c.opened});
  }
}

// Another workstation's write outlasts the wait while the restore reads its stored backup paths
// (the lock held by a second connection; the wait runs on a clock of the test's own): the busy
// notice is said, as every window says it, and the restore stops there, the library open and
// unchanged; once the lock is gone it goes on.
TEST_F(MaintenanceDialogTest, ARestoreKeptWaitingByAnotherWorkstationSaysSoAndStops) {
  const QString busy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet."_s;
  const QStringList before = Tables();
  Database other;
  other.Open(Db(), false);
  other.Execute(u"BEGIN EXCLUSIVE"_s);
  bool locked = true;
  // The lock goes within a second wait, should one follow the first that ran out.
  FakeWaitClock clock;
  clock.SetOnSleep([&] {
    if (locked && clock.TotalSlept() > BusyWait::kLimitMs + 1000) {
      other.Execute(u"ROLLBACK"_s);
      locked = false;
    }
  });
  BusyWait::SetClock(&clock);
  platform.clearRecords();
  platform.queueMessageAnswer(IDOK);
  Run([&](VMDatabaseDlg& dialog) {
    dialogs.ExpectMessage(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s, 2);
    ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(locked);
    if (locked) other.Execute(u"ROLLBACK"_s);
    locked = false;
  });
  BusyWait::SetClock(nullptr);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.startsWith(busy))
      << platform.messages()[0].text.toStdString();
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(Tables(), before);

  Run([&](VMDatabaseDlg& dialog) {
    dialogs.ExpectMessage(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s, 2);
    dialogs.ExpectOpenFile(QString());
    ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
  });
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(platform.messages().size(), 1u);
}

TEST_F(MaintenanceDialogTest, SwitchingFallsBackToTheOldFolderWhenTheNewOneCannotBeOpened) {
  const QString old = g_strDatabaseFolder;
  const QString broken = DatabaseFolder(u"kaputt"_s);
  ASSERT_TRUE(scratch.writeFile(u"kaputt/"_s + ConfigString(ConfigRole::DatabaseFile),
                                "kein SQLite"_ba.repeated(400)));
  const QStringList before = Tables();
  EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
              dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuell geöffnete Datenbank "
                                    u"schließen und (bis zur erneuten Änderung) eine andere "
                                    u"Datenbank öffnen ?"_s,
                                    2);
              dialogs.ExpectFolder(broken + u'/');
              // Why, then the operator gives up the new database.
              platform.queueMessageAnswer(IDOK);
              dialogs.ExpectMessage(u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie "
                                    u"eine gesicherte Datenbank einlesen ?"_s,
                                    1);
              dialogs.ExpectMessage(u"Die neue Datenbank konnte nicht geöffnet werden. Die "
                                    u"bisherige Datenbank ist weiterhin aktiv."_s,
                                    1);
              ScriptedDialogs::Press(dialog, VMDatabaseDlg::kSwitchButton);
            }),
            1);
  ASSERT_FALSE(platform.messages().empty());
  EXPECT_TRUE(platform.messages().back().text.startsWith(u"Die Datenbank '"_s + broken + u'/' +
                                                         ConfigString(ConfigRole::DatabaseFile) +
                                                         u"' ist beschädigt"_s))
      << platform.messages().back().text.toStdString();
  EXPECT_EQ(g_strDatabaseFolder, old);
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(Tables(), before);
}

// A library's folder whose database was moved away or lost still holds the settings file: the
// switch to it ends with the old library open, and the folder gets no demo. Its hard-disk copy
// alone is a library, which the open writes back.
TEST_F(MaintenanceDialogTest, SwitchingToAFolderWithoutALibraryKeepsTheOpenOne) {
  demoBytes = DatabaseOf(u"Neue Demo"_s);
  startBytes = DatabaseOf(u"Neuer Start"_s);
  const QString old = g_strDatabaseFolder;
  const QString empty = DatabaseFolder(u"leer"_s);
  platform.SetDriveType(empty, DRIVE_REMOTE);
  const QStringList before = Tables();
  // The messages after the folder's choice are answered with "OK".
  const auto switchTo = [&](const QString& folder, const QStringList& messages) {
    return Run([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuell geöffnete Datenbank schließen und "
                            u"(bis zur erneuten Änderung) eine andere Datenbank öffnen ?"_s,
                            2);
      dialogs.ExpectFolder(folder);
      for (const QString& message : messages)
        dialogs.ExpectMessage(message, 1);
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kSwitchButton);
    });
  };
  EXPECT_EQ(switchTo(empty, {u"Die neue Datenbank konnte nicht geöffnet werden. Die bisherige "
                             u"Datenbank ist weiterhin aktiv."_s}),
            1);
  EXPECT_EQ(g_strDatabaseFolder, old);
  EXPECT_FALSE(g_bNetworkFolder);
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(Tables(), before);
  EXPECT_FALSE(FirstRunInstall::HoldsLibrary(empty));
  // The program folder's settings still name the library that stayed open.
  EXPECT_EQ(ReadFolderKey(SettingsFilePath(g_strProgramFolder)), u"."_s);

  ASSERT_TRUE(scratch.writeFile(u"leer/"_s + ConfigString(ConfigRole::HardDiskCopyFile),
                                DatabaseOf(u"Kopie"_s)));
  EXPECT_EQ(switchTo(empty, {LibraryNotices::MissingCopiedBack(
                                 QDir(empty).filePath(ConfigString(ConfigRole::DatabaseFile))),
                             u"Neue Datenbank erfolgreich geöffnet."_s}),
            1);
  EXPECT_EQ(g_strDatabaseFolder, empty);
  EXPECT_TRUE(g_bNetworkFolder);
  EXPECT_EQ(Institution(), u"Kopie"_s);
}

TEST_F(MaintenanceDialogTest, MovingOntoADatabaseCanBeCancelledAndIntoTheSameFolderIsRefused) {
  const QString other = Folder(u"andere"_s);
  const QByteArray theirs = DatabaseOf(u"Andere Schule"_s);
  ASSERT_TRUE(scratch.writeFile(u"andere/"_s + ConfigString(ConfigRole::DatabaseFile), theirs));
  const QByteArray ours = Bytes(Db());
  struct Case {
    QString folder;
    bool sameFolder;
  };
  for (const Case& c : {Case{other, false}, Case{g_strDatabaseFolder + u'/', true},
                        Case{scratch.filePath(u"link"_s), true}}) {
    SCOPED_TRACE(c.folder.toStdString());
    if (c.folder.endsWith(u"link"_s)) {
      ASSERT_TRUE(QFile::link(g_strDatabaseFolder, c.folder));
    }
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein "
                                      u"anderes Verzeichnis verschieben ?"_s,
                                      2);
                dialogs.ExpectFolder(c.folder);
                if (c.sameFolder)
                  dialogs.ExpectMessage(
                      u"Die Datenbank befindet sich bereits in diesem Verzeichnis."_s, 1);
                else
                  dialogs.ExpectMessage(
                      MoveOverQuestion(other + u'/' + ConfigString(ConfigRole::DatabaseFile),
                                       u"Andere Schule"_s, other + u"/tavik_ersetzt.db"_s),
                      1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
                EXPECT_TRUE(IsDatabaseOpen(true));
              }),
              2);
  }
  EXPECT_EQ(Bytes(other + u'/' + ConfigString(ConfigRole::DatabaseFile)), theirs);
  EXPECT_FALSE(QFileInfo::exists(other + u"/tavik_ersetzt.db"_s));
  CloseDatabase(false);
  EXPECT_EQ(Bytes(Db()), ours);
}

// The library's file deleted, or another school's library moved over it, while the program had
// it open: the move closed the library without the close's checks and moved what lay under the
// name, the deleted file's day lost, or the other library moved as this school's with "Datenbank
// erfolgreich verschoben.". It closes through the close's checks: the library saved back under its
// name moves with the day; beside another library's file it is saved under a name of its own,
// nothing moves, and TAVIK ends, so that staff decide which file is the library.
TEST_F(MaintenanceDialogTest, TheMoveTakesOnlyTheLibraryTheProgramHadOpen) {
  const QString other = scratch.filePath(u"andere.db"_s);
  for (const bool movedOver : {false, true}) {
    SCOPED_TRACE(movedOver ? "another library moved over it" : "deleted");
    if (!IsDatabaseOpen(true)) ASSERT_EQ(OpenDatabaseChecked(), 0);
    const QString rescue = g_strDatabaseFolder + u"/tavik_gerettet.db"_s;
    g_pDatabase->Execute(u"UPDATE InfoTab SET Per_Institution='Heute'"_s);
    const QString target = Folder(movedOver ? u"ziel2"_s : u"ziel1"_s);
    const QString moved = target + u'/' + ConfigString(ConfigRole::DatabaseFile);
    const QString happened = u"Die Datenbankdatei '"_s + Db() + u"' wurde "_s +
                             (movedOver ? u"durch eine andere Datei ersetzt"_s
                                        : u"gelöscht oder in einen anderen Ordner verschoben"_s) +
                             u", während TAVIK sie benutzte. "_s;
    if (movedOver) {
      ASSERT_TRUE(scratch.writeFile(u"andere.db"_s, DatabaseOf(u"Andere Schule"_s)));
      ASSERT_EQ(
          std::rename(QFile::encodeName(other).constData(), QFile::encodeName(Db()).constData()),
          0);
    } else {
      ASSERT_TRUE(QFile::remove(Db()));
    }
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein "
                                      u"anderes Verzeichnis verschieben ?"_s,
                                      2);
                dialogs.ExpectFolder(target + u'/');
                if (movedOver) {
                  dialogs.ExpectMessage(
                      happened +
                          u"TAVIK hat die bisherige Datenbank mit allen bis dahin gespeicherten "
                          u"Änderungen unter '"_s +
                          rescue +
                          u"' gespeichert; die Datei unter dem alten Namen bleibt, wie sie ist. "
                          u"Die Festplattensicherung wurde nicht erneuert. Bitte lassen Sie "
                          u"prüfen, welche der beiden Dateien die Datenbank sein soll, bevor "
                          u"TAVIK wieder gestartet wird."_s,
                      1);
                  dialogs.ExpectMessage(u"Die Datenbank wurde deshalb nicht verschoben."_s, 1);
                  dialogs.ExpectMessage(u"TAVIK wird beendet."_s, 1);
                } else {
                  dialogs.ExpectMessage(happened +
                                            u"TAVIK hat die Datenbank mit allen bis dahin "
                                            u"gespeicherten Änderungen wieder unter diesem Namen "
                                            u"gespeichert."_s,
                                        1);
                  dialogs.ExpectMessage(u"Datenbank erfolgreich verschoben."_s, 1);
                }
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
              }),
              movedOver ? VMDatabaseDlg::kNoDatabase : 1);
    if (movedOver) {
      EXPECT_FALSE(QFileInfo::exists(moved));
      EXPECT_EQ(Query(rescue, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
      EXPECT_EQ(Query(Db(), u"SELECT Per_Institution FROM InfoTab"_s), u"Andere Schule"_s);
    } else {
      EXPECT_EQ(g_strDatabaseFolder, target);
      EXPECT_EQ(Institution(), u"Heute"_s);
    }
  }
}

TEST_F(MaintenanceDialogTest, MovingWithoutLocationPictureRewritesTheSettingsFile) {
  const QString old = g_strDatabaseFolder;
  const QString target = Folder(u"neu"_s);
  ASSERT_FALSE(QFileInfo::exists(old + u"/libpic.bmp"_s));
  ASSERT_TRUE(scratch.writeFile(u"neu/libpic.bmp"_s, "BM eigene Grafik"));
  const QStringList before = Tables();
  EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
              dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes "
                                    u"Verzeichnis verschieben ?"_s,
                                    2);
              dialogs.ExpectFolder(target + u'/');
              dialogs.ExpectMessage(u"Datenbank erfolgreich verschoben."_s, 1);
              ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
            }),
            1);
  EXPECT_EQ(g_strDatabaseFolder, target);
  EXPECT_EQ(Tables(), before);
  // The picture the new folder had stays.
  EXPECT_EQ(Bytes(target + u"/libpic.bmp"_s), "BM eigene Grafik"_ba);
  // The old database stays where it was; the settings file names the new folder.
  EXPECT_TRUE(QFileInfo::exists(old + u'/' + ConfigString(ConfigRole::DatabaseFile)));
  EXPECT_TRUE(
      QString::fromUtf8(Bytes(QDir(g_strProgramFolder).filePath(u"tavik.ini"_s))).contains(target));
}

// The location picture goes with the database; only a picture that could not go is worth a word.
TEST_F(MaintenanceDialogTest, MovingTellsOfTheLocationPictureOnlyWhenItCouldNotGo) {
  const struct {
    const char* name;
    QByteArray picture;
    bool targetTakesNone; // the new folder holds a folder of the picture's name
    bool told;
  } cases[] = {
      {"no picture", {}, false, false},
      {"a picture", "BM Standorte", false, false},
      {"a picture the new folder cannot take", "BM Standorte", true, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString ownPicture = g_strDatabaseFolder + u"/libpic.bmp"_s;
    QFile::remove(ownPicture);
    if (!c.picture.isEmpty()) {
      QFile file(ownPicture);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.picture);
    }
    const QString target = Folder(u"neu"_s + QString::number(++round));
    if (c.targetTakesNone) {
      ASSERT_TRUE(QDir(target).mkpath(u"libpic.bmp/alt"_s));
    }
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein "
                                      u"anderes Verzeichnis verschieben ?"_s,
                                      2);
                dialogs.ExpectFolder(target + u'/');
                if (c.told)
                  dialogs.ExpectMessage(u"Die Standort-Grafik konnte nicht mitverschoben werden."_s,
                                        1);
                dialogs.ExpectMessage(u"Datenbank erfolgreich verschoben."_s, 1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
              }),
              1);
    EXPECT_EQ(g_strDatabaseFolder, target);
    if (!c.picture.isEmpty() && !c.targetTakesNone) {
      EXPECT_EQ(Bytes(target + u"/libpic.bmp"_s), c.picture);
    }
  }
}

// Another workstation writes while staff move the library (the lock held by a second connection).
// Held from before "Datenbank verschieben": the move waits once, with the wait cursor, while the
// library is still open, says so and leaves everything as it was (moved, the library would have
// left that write behind in the old folder). Taken while staff answer the question about the
// database in the new folder: the copy waits once, staff read why nothing moved, and the library
// opens again in its folder once the write is done. The move waited half a minute without a word,
// said only "Die Datenbank konnte nicht verschoben werden!", and was silent again for the reopen.
TEST_F(MaintenanceDialogTest, AMoveBehindAnotherWorkstationsWriteWaitsOnceAndSaysWhy) {
  const QString busy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. "
                       u"Bitte versuchen Sie es in einem Augenblick noch einmal."_s;
  const QString old = g_strDatabaseFolder;
  const QStringList before = Tables();
  const QString target = Folder(u"neu"_s);
  const QString there = target + u'/' + ConfigString(ConfigRole::DatabaseFile);
  ASSERT_TRUE(scratch.writeFile(u"neu/"_s + ConfigString(ConfigRole::DatabaseFile),
                                DatabaseOf(u"Andere Schule"_s)));
  const QByteArray theirs = Bytes(there);
  const QString question =
      u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes Verzeichnis verschieben ?"_s;
  {
    SCOPED_TRACE("held from before");
    OtherWorkstationLock other(Db());
    other.Take(u"BEGIN IMMEDIATE"_s);
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    Run([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(question, 2);
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
      EXPECT_TRUE(IsDatabaseOpen(true));
    });
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.startsWith(busy))
        << platform.messages()[0].text.toStdString();
    EXPECT_TRUE(other.WaitedOnceWithTheCursor());
  }
  {
    SCOPED_TRACE("taken while staff answer");
    OtherWorkstationLock other(Db());
    // The write ends while the library opens again after the move gave up.
    other.GiveAfter(BusyWait::kLimitMs + 5000);
    int waitedAtTheReason = -1;
    Run([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(question, 2);
      dialogs.ExpectFolder(target + u'/');
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& overwrite) {
        EXPECT_EQ(overwrite.DescriptiveText(),
                  MoveOverQuestion(there, u"Andere Schule"_s, target + u"/tavik_ersetzt.db"_s));
        other.Take(u"BEGIN EXCLUSIVE"_s);
        ScriptedDialogs::Press(overwrite, VMMessageDlg::kButton2);
      });
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
        waitedAtTheReason = other.Waited();
        EXPECT_EQ(box.DescriptiveText(), u"Die Datenbank konnte nicht verschoben werden! Sie "
                                         u"konnte nicht nach '"_s +
                                             target +
                                             u"' kopiert werden, weil ein anderer Arbeitsplatz "
                                             u"die Datenbank gerade bearbeitet. Bitte versuchen "
                                             u"Sie es in einem Augenblick noch einmal."_s);
        ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
      });
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
      EXPECT_TRUE(IsDatabaseOpen(true));
    });
    EXPECT_GE(waitedAtTheReason, BusyWait::kLimitMs - 50);
    EXPECT_LE(waitedAtTheReason, BusyWait::kLimitMs);
    EXPECT_FALSE(other.Held());
    EXPECT_EQ(other.SleepsWithoutCursor(), 0);
  }
  EXPECT_EQ(g_strDatabaseFolder, old);
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(Bytes(there), theirs);
}

// A move that gives up says why after "Die Datenbank konnte nicht verschoben werden!": the
// database of the new folder open at another workstation, or a copy that found no room on the new
// folder's disk. The library stays open in its folder, and the new folder as it was.
TEST_F(MaintenanceDialogTest, AMoveThatGivesUpSaysWhy) {
  const QString old = g_strDatabaseFolder;
  const QStringList before = Tables();
  const struct {
    const char* name;
    bool held; // else the disk is full
  } cases[] = {{"held there", true}, {"no room there", false}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = Folder(u"ziel"_s + QString::number(++round));
    const QString there = target + u'/' + ConfigString(ConfigRole::DatabaseFile);
    QByteArray theirs;
    if (c.held) {
      ASSERT_TRUE(scratch.writeFile(QDir(scratch.path()).relativeFilePath(there),
                                    DatabaseOf(u"Andere Schule"_s)));
      theirs = Bytes(there);
      ASSERT_TRUE(Platform::Instance().AcquireDatabaseSlot(there));
    }
    const QString why =
        c.held ? QString(u"Die Datenbank in '"_s + target +
                         u"' wird von einem anderen Arbeitsplatz benutzt."_s)
               : QString(u"Sie konnte nicht nach '"_s + target +
                         u"' kopiert werden, weil auf dem Laufwerk von '"_s + target +
                         u"' kein Platz mehr frei ist. Bitte schaffen Sie dort Platz."_s);
    Run([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(
          u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes Verzeichnis verschieben ?"_s,
          2);
      dialogs.ExpectFolder(target + u'/');
      if (c.held)
        dialogs.ExpectMessage(
            MoveOverQuestion(there, u"Andere Schule"_s, target + u"/tavik_ersetzt.db"_s), 2);
      dialogs.ExpectMessage(u"Die Datenbank konnte nicht verschoben werden! "_s + why, 1);
      if (!c.held) platform.failFileStep(1);
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
      platform.failFileStep(0);
    });
    if (c.held) {
      Platform::Instance().ReleaseDatabaseSlot(there);
      EXPECT_EQ(Bytes(there), theirs);
      EXPECT_FALSE(QFileInfo::exists(target + u"/tavik_ersetzt.db"_s));
    } else {
      EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList());
    }
    EXPECT_EQ(g_strDatabaseFolder, old);
    ASSERT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(Tables(), before);
  }
}

// The move into a folder that holds a library names that library (school, library, counts, last
// change) and keeps it there, unchanged and answered for, unless the library moved in holds all of
// it (an older state of its own): closed and opened again in its new folder, the library asks
// nothing, and the kept file still holds the other library.
TEST_F(MaintenanceDialogTest, MovingIntoAFolderThatHoldsALibraryNamesItAndKeepsIt) {
  enum class Found { OtherSchool, NothingTells, OlderState };
  const struct {
    const char* name;
    Found found;
    QString school;
    QString described; // "" where it is not kept
  } cases[] = {
      {"another school's library", Found::OtherSchool, u"Andere Schule"_s,
       u"eine andere Datenbank"_s},
      {"a file nothing tells of", Found::NothingTells, u"Andere Schule"_s,
       u"vielleicht eine andere Datenbank"_s},
      {"an older state of this library", Found::OlderState, kOwnSchool, QString()},
  };
  const QByteArray otherSchool = DatabaseOf(u"Andere Schule"_s);
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = Folder(u"ziel"_s + QString::number(++round));
    const QString there = target + u'/' + ConfigString(ConfigRole::DatabaseFile);
    const QString aside = target + u"/tavik_ersetzt.db"_s;
    if (c.found == Found::OlderState) {
      CopyLibraryTo(there);
    } else {
      ASSERT_TRUE(scratch.writeFile(QDir(scratch.path()).relativeFilePath(there), otherSchool));
      // A library of its own: its number and a state of its own.
      if (c.found == Found::OtherSchool) {
        NumberAsLibrary(there, kOtherLibraryNumber);
        ASSERT_TRUE(LibraryHistory::Begin(there));
      }
    }
    const QByteArray theirs = Bytes(there);
    TakeInATitle();
    const QStringList ours = Tables();
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein "
                                      u"anderes Verzeichnis verschieben ?"_s,
                                      2);
                dialogs.ExpectFolder(target + u'/');
                dialogs.ExpectMessage(MoveOverQuestion(there, c.school,
                                                       c.described.isEmpty() ? QString() : aside,
                                                       c.described),
                                      2);
                ExpectMessageMade(
                    [&]() -> QString {
                      return c.described.isEmpty() ? u"Datenbank erfolgreich verschoben."_s
                                                   : u"Datenbank erfolgreich verschoben. "_s +
                                                         KeptAside(aside, there, c.school);
                    },
                    1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
              }),
              1);
    ASSERT_EQ(g_strDatabaseFolder, target);
    EXPECT_EQ(Tables(), ours);
    ASSERT_EQ(CloseDatabase(true), ClosedLibrary::UnderItsName);
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    EXPECT_EQ(Tables(), ours);
    if (c.described.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(aside));
    } else {
      EXPECT_EQ(Bytes(aside), theirs);
      EXPECT_TRUE(KeptAsideFiles::Answered(aside));
    }
  }
}

// This library's own backup read in after a day's work holds an older state of it: staff are
// asked, with both files named; "Abbruch" changes nothing, and with "Ja, einlesen" the library
// with the day is kept aside, answered for. The close and the next start keep it as it is, and say
// nothing.
TEST_F(MaintenanceDialogTest, ReadingInAnOlderBackupOfThisLibraryAsksAndKeepsTheDay) {
  const QString yesterday = scratch.filePath(u"gestern.db"_s);
  CopyLibraryTo(yesterday);
  const QString backup = scratch.filePath(u"gestern.gz"_s);
  Compress(yesterday, backup);
  TakeInATitle();
  const QStringList day = Tables();
  const QString aside = g_strDatabaseFolder + u"/tavik_ersetzt.db"_s;
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer == 1 ? "Abbruch" : "Ja, einlesen");
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s,
                                      2);
                dialogs.ExpectOpenFile(backup);
                ExpectMessageMade(
                    [&]() -> QString {
                      return RestoreQuestion(yesterday, backup, kOwnSchool,
                                             u"einen älteren Stand dieser Datenbank"_s, kOwnSchool,
                                             aside);
                    },
                    answer);
                if (answer == 2)
                  ExpectMessageMade(
                      [&]() -> QString {
                        return u"Datenbank erfolgreich eingelesen. "_s +
                               KeptAside(aside, Db(), kOwnSchool);
                      },
                      1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
              }),
              1);
    ASSERT_TRUE(IsDatabaseOpen(true));
    if (answer == 1) {
      EXPECT_EQ(Tables(), day);
      EXPECT_FALSE(QFileInfo::exists(aside));
    }
  }
  EXPECT_EQ(DaysTitles(Db()), u"0"_s);
  ASSERT_EQ(CloseDatabase(true), ClosedLibrary::UnderItsName);
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(DaysTitles(Db()), u"0"_s);
  EXPECT_EQ(DaysTitles(aside), u"1"_s);
  EXPECT_TRUE(KeptAsideFiles::Answered(aside));
  ASSERT_EQ(KeptAsideFiles::Beside(Db()).size(), 1);
  EXPECT_EQ(KeptAsideFiles::Beside(Db())[0].path, aside);
}

// Moved into a folder its group shares (set-group-id, writable by the group), the database and
// every file that comes with it belong to the group and let it read and write them, whatever the
// umask of the account that moves says: the other accounts of the group open it there.
TEST_F(MaintenanceDialogTest, MovingIntoAFolderOfAGroupGivesTheDatabaseToTheGroup) {
  ASSERT_TRUE(scratch.writeFile(u"libpic.bmp"_s, "BM"));
  ASSERT_TRUE(
      QFile::copy(scratch.filePath(u"libpic.bmp"_s), g_strDatabaseFolder + u"/libpic.bmp"_s));
  const QString target = Folder(u"gemeinsam"_s);
  const FileOwnership shared = OtherOwnership(S_ISGID | 0770);
  ASSERT_TRUE(GiveOwnership(target, shared));
  {
    const ScopedUmask umask(077);
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein "
                                      u"anderes Verzeichnis verschieben ?"_s,
                                      2);
                dialogs.ExpectFolder(target + u'/');
                dialogs.ExpectMessage(u"Datenbank erfolgreich verschoben."_s, 1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
              }),
              1);
  }
  ASSERT_EQ(g_strDatabaseFolder, target);
  const QStringList files = QDir(target).entryList(QDir::Files | QDir::Hidden);
  for (const QString& name :
       {ConfigString(ConfigRole::DatabaseFile), u"libpic.bmp"_s, u"tavik.ini"_s})
    EXPECT_TRUE(files.contains(name)) << name.toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const std::optional<FileOwnership> file = OwnershipOf(QDir(target).filePath(name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->group, shared.group);
    EXPECT_EQ(file->mode, 0660u);
  }
}

const QString kInstallQuestion =
    u"Wenn Sie in die aktuelle Datenbank bereits relevante Daten eingegeben haben, die Sie "
    u"später wieder benutzen möchten, stellen Sie bitte sicher, daß Sie eine "
    u"Datenbanksicherung angelegt haben. Möchten Sie jetzt die aktuelle Datenbank durch die "
    u"Start-Datenbank ersetzen ?"_s;

TEST_F(MaintenanceDialogTest, AnInstallationRefusedForOtherHoldersSaysWhyAndChangesNothing) {
  startBytes = DatabaseOf(u"Startschule"_s);
  const QStringList before = Tables();
  struct Case {
    int16_t holders; // besides this program, which gave its slot back
    QString reason;
  };
  for (const Case& c : {
           Case{-1, u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank "
                    u"benutzen."_s},
           Case{1, u"Die Datenbank wird von einem anderen Arbeitsplatz benutzt."_s},
       }) {
    SCOPED_TRACE(c.holders);
    BackupHooks::InstallHolderCount([&c] { return c.holders; });
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                dialogs.ExpectMessage(kInstallQuestion, 2);
                dialogs.ExpectMessage(
                    u"Die Start-Datenbank konnte nicht installiert werden. "_s + c.reason, 1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kInstallStartButton);
              }),
              1);
    BackupHooks::InstallHolderCount({});
    ASSERT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(Tables(), before);
  }
}

// An installation whose file step fails, the library stepping aside or the start database taking
// its name, leaves the library as it was; once it goes through, the library it replaced, with the
// day's work, is kept aside and named.
TEST_F(MaintenanceDialogTest, AnInstallationThatCannotSwapKeepsTheOldDatabase) {
  startBytes = DatabaseOf(u"Startschule"_s);
  const QString database = Db();
  struct Case {
    const char* step;
    QString from;
    QString to;
  };
  TakeInATitle();
  const QStringList before = Tables();
  const QString fresh = QDir(g_strDatabaseFolder).filePath(u"new.db"_s);
  // The library the start database replaces is kept aside: it steps aside first.
  const QString aside = QDir(g_strDatabaseFolder).filePath(u"tavik_ersetzt.db"_s);
  for (const Case& c : {Case{"erste", database, aside}, Case{"letzte", fresh, database}}) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
                DatabaseInstaller::FileOps ops = DatabaseInstaller::SystemFileOps();
                ops.move = [c](const QString& from, const QString& to) {
                  if (from == c.from && to == c.to) return false;
                  return MoveDatabaseFile(from, to);
                };
                dialog.SetFileOps(ops);
                dialogs.ExpectMessage(kInstallQuestion, 2);
                dialogs.ExpectMessage(u"Die Start-Datenbank konnte nicht installiert werden."_s, 1);
                ScriptedDialogs::Press(dialog, VMDatabaseDlg::kInstallStartButton);
              }),
              1);
    ASSERT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(Tables(), before);
    EXPECT_FALSE(QFileInfo::exists(aside));
  }

  EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
              dialogs.ExpectMessage(kInstallQuestion, 2);
              ExpectMessageMade(
                  [&]() -> QString {
                    return u"Die Start-Datenbank wurde erfolgreich installiert. "_s +
                           KeptAside(aside, database, kOwnSchool) +
                           u"\n\n(Die Hilfetexte werden erst beim nächsten Neustart von TAVIK "
                           u"verfügbar)"_s;
                  },
                  1);
              ScriptedDialogs::Press(dialog, VMDatabaseDlg::kInstallStartButton);
            }),
            1);
  EXPECT_EQ(Institution(), u"Startschule"_s);
  EXPECT_EQ(DaysTitles(aside), u"1"_s);
  EXPECT_FALSE(QFileInfo::exists(QDir(g_strDatabaseFolder).filePath(u"new.db"_s)));
}

TEST_F(MaintenanceDialogTest, NoDatabaseToReopenEndsWith211) {
  startBytes = DatabaseOf(u"Startschule"_s);
  EXPECT_EQ(
      Run([&](VMDatabaseDlg& dialog) {
        dialogs.ExpectMessage(kInstallQuestion, 2);
        // The installed file and its copy are lost before the reopen.
        dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
          EXPECT_TRUE(box.DescriptiveText().contains(u"erfolgreich installiert"_s));
          for (const ConfigRole role : {ConfigRole::DatabaseFile, ConfigRole::HardDiskCopyFile})
            ASSERT_TRUE(folder.Dir().writeFile(ConfigString(role), "kaputt"_ba.repeated(500)));
          ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
        });
        // Neither can take the other's place: both are kept aside, and the question names them.
        dialogs.ExpectMessage(DamagedFilesAside::Question(
                                  {folder.File(ConfigRole::DatabaseFile) + u".beschaedigt"_s,
                                   folder.File(ConfigRole::HardDiskCopyFile) + u".beschaedigt"_s}),
                              1);
        // The program ends there, and says so last.
        dialogs.ExpectMessage(
            u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s, 1);
        ScriptedDialogs::Press(dialog, VMDatabaseDlg::kInstallStartButton);
      }),
      VMDatabaseDlg::kNoDatabase);
  EXPECT_FALSE(IsDatabaseOpen(false));
}

// The server program listens: the dialog's release and resume reach it.
class MaintenanceServerTest : public MaintenanceDialogTest {
protected:
  void SetUp() override {
    MaintenanceDialogTest::SetUp();
    g_lServerPort = int32_t(server.Port());
    clock.SetOnSleep([this] { server.ClientSlept(); });
    SetServerWaitClock(&clock);
    ResetServerConnection();
  }
  void TearDown() override {
    ResetServerConnection();
    SetServerWaitClock(nullptr);
    MaintenanceDialogTest::TearDown();
  }

  static inline const QByteArray kSignOn = "CLCMD0~@>0~@@>";
  static inline const QByteArray kStop = "CLCMD8~@@>";
  static inline const QByteArray kResume = "CLCMD9~@@>";
  FakeServer server;
  FakeWaitClock clock;
};

TEST_F(MaintenanceServerTest, ACancelledMoveLetsTheServerResume) {
  const QString other = Folder(u"andere"_s);
  ASSERT_TRUE(scratch.writeFile(u"andere/"_s + ConfigString(ConfigRole::DatabaseFile),
                                DatabaseOf(u"Andere Schule"_s)));
  server.Accept().ReadUntil(kSignOn).ReadUntil(kStop).ReadUntil(kResume).ReadToEnd().Start();
  EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
              dialogs.ExpectMessage(u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes "
                                    u"Verzeichnis verschieben ?"_s,
                                    2);
              dialogs.ExpectFolder(other);
              dialogs.ExpectMessage(
                  MoveOverQuestion(other + u'/' + ConfigString(ConfigRole::DatabaseFile),
                                   u"Andere Schule"_s, other + u"/tavik_ersetzt.db"_s),
                  1);
              ScriptedDialogs::Press(dialog, VMDatabaseDlg::kMoveButton);
            }),
            2);
  DisconnectFromServer();
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), kSignOn + kStop + kResume);
}

TEST_F(MaintenanceServerTest, AWithheldBundledDatabaseNeitherReleasesNorCloses) {
  server.Start();
  EXPECT_EQ(Run([&](VMDatabaseDlg& dialog) {
              dialogs.ExpectMessage(u"Die Start-Datenbank kann nicht installiert werden, da die "
                                    u"Datei nicht gefunden wurde."_s,
                                    1);
              ScriptedDialogs::Press(dialog, VMDatabaseDlg::kInstallStartButton);
              EXPECT_TRUE(IsDatabaseOpen(true));
            }),
            2);
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), QByteArray());
}

} // namespace

#include "AdminLibrary.h"

#include "admin/VMBackupDlg.h"
#include "data/backup/BackupCore.h"
#include "data/backup/GzFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/HeldLibrary.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "data/tables/Help.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "platform/FileMoves.h"
#include "support/FileBytes.h"
#include "support/OtherWorkstationLock.h"
#include "support/SqliteFileShim.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>

#include <cstdio>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class BackupDialogTest : public AdminLibraryTest {
protected:
  // A target folder below the temporary folder; with a closing "/".
  QString Target(const QString& name) {
    EXPECT_TRUE(QDir(targets.path()).mkpath(name));
    return targets.filePath(name) + u'/';
  }
  static QString BackupOn(const QString& target) {
    return target + ConfigString(ConfigRole::BackupFile);
  }
  static QStringList Texts(const VMBackupDlg& dialog) {
    QStringList texts;
    for (int row = 0; row < dialog.PathList()->count(); ++row)
      texts << dialog.PathList()->item(row)->text();
    return texts;
  }
  static std::vector<bool> Checked(const VMBackupDlg& dialog) {
    std::vector<bool> checked;
    for (int row = 0; row < dialog.PathList()->count(); ++row)
      checked.push_back(dialog.PathList()->item(row)->checkState() == Qt::Checked);
    return checked;
  }
  // Runs the dialog for path; act works in it; then "Ende", unless the run ended the dialog.
  int Run(const QString& path, const std::function<void(VMBackupDlg&)>& act) {
    dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
      dialog.SetCompaction([this] {
        ++compactions;
        return CompactDatabase();
      });
      act(dialog);
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMBackupDlg dialog(path, nullptr);
    return dialog.DoModal();
  }

  // Adds the second path, whose folder has no room (see setFreeBytes), and starts the backup:
  // the first path succeeds, the second fails.
  void StartWithASecondPathWithoutRoom(VMBackupDlg& dialog, const QString& first,
                                       const QString& second) {
    dialogs.ExpectFolder(second.chopped(1));
    ScriptedDialogs::Press(dialog, VMBackupDlg::kAddPathButton);
    dialogs.ExpectMessage(u"Auf '"_s + second +
                              u"' ist nicht genug Speicherplatz vorhanden um die Datenbank zu "
                              u"sichern."_s,
                          1);
    ScriptedDialogs::Press(dialog, IDOK);
    ASSERT_EQ(Texts(dialog),
              (QStringList{first + u" ...erfolgreich"_s, second + u" ...Fehler aufgetreten"_s}));
  }

  TempDir targets;
  int compactions = 0;
};

TEST_F(BackupDialogTest, NoCheckedPathAsksForOneAndCompactsNothing) {
  const QString target = Target(u"a"_s);
  EXPECT_EQ(Run(target,
                [&](VMBackupDlg& dialog) {
                  EXPECT_FALSE(IsDatabaseOpen(false)); // closed for the whole dialog
                  dialog.PathList()->item(0)->setCheckState(Qt::Unchecked);
                  dialogs.ExpectMessage(u"Bitte aktivieren Sie einen oder mehrere "
                                        u"Sicherungspfade, bevor Sie die Sicherung starten."_s,
                                        1);
                  ScriptedDialogs::Press(dialog, IDOK);
                  EXPECT_EQ(Texts(dialog), QStringList{target});
                }),
            2);
  EXPECT_EQ(compactions, 0);
  EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
}

TEST_F(BackupDialogTest, AFailedPathStaysCheckedAndASecondStartWritesOnlyIt) {
  const QString first = Target(u"erste"_s);
  const QString second = Target(u"zweite"_s);
  platform.setFreeBytes(second.chopped(1), 10);
  EXPECT_EQ(Run(first,
                [&](VMBackupDlg& dialog) {
                  StartWithASecondPathWithoutRoom(dialog, first, second);
                  EXPECT_EQ(Checked(dialog), (std::vector<bool>{false, true}));
                  EXPECT_TRUE(QFileInfo::exists(BackupOn(first)));
                  EXPECT_FALSE(QFileInfo::exists(BackupOn(second)));

                  ASSERT_TRUE(QFile::remove(BackupOn(first)));
                  platform.setFreeBytes(second.chopped(1), -1);
                  ScriptedDialogs::Press(dialog, IDOK);
                  EXPECT_EQ(Texts(dialog), (QStringList{first + u" ...ausgelassen"_s,
                                                        second + u" ...erfolgreich"_s}));
                  EXPECT_EQ(Checked(dialog), (std::vector<bool>{false, false}));
                  EXPECT_FALSE(QFileInfo::exists(BackupOn(first)));
                  EXPECT_TRUE(QFileInfo::exists(BackupOn(second)));
                }),
            1);
  EXPECT_EQ(compactions, 2);
}

TEST_F(BackupDialogTest, AWriteProtectedPathGivenUpIsMarkedCancelledAndUnchecked) {
  const QString target = Target(u"stick"_s);
  platform.SetReadOnlyTests(1);
  EXPECT_EQ(Run(target,
                [&](VMBackupDlg& dialog) {
                  dialogs.ExpectMessage(u"Auf '"_s + target +
                                            u"' kann nicht geschrieben werden. Muß "
                                            u"möglicherweise ein Schreibschutz entfernt werden ?"_s,
                                        1);
                  ScriptedDialogs::Press(dialog, IDOK);
                  EXPECT_EQ(Texts(dialog), QStringList{target + u" ...abgebrochen"_s});
                  EXPECT_EQ(Checked(dialog), std::vector<bool>{false});
                }),
            2);
  EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
}

TEST_F(BackupDialogTest, AStatusOfAnEarlierRunIsNeverPartOfThePath) {
  // A folder whose own name holds " ..." keeps it.
  const QString target = Target(u"Sicherung ...alt"_s);
  Run(target, [&](VMBackupDlg& dialog) {
    ScriptedDialogs::Press(dialog, IDOK);
    EXPECT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
    ASSERT_TRUE(QFile::remove(BackupOn(target)));
    dialog.PathList()->item(0)->setCheckState(Qt::Checked);
    ScriptedDialogs::Press(dialog, IDOK);
    EXPECT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
  });
  EXPECT_TRUE(QFileInfo::exists(BackupOn(target)));
}

TEST_F(BackupDialogTest, OnlyDisksAndNetworkSharesCanBeAdded) {
  const QString target = Target(u"laufwerk"_s).chopped(1);
  struct Case {
    unsigned type;
    bool added;
  };
  for (const Case& c : {Case{DRIVE_CDROM, false}, Case{DRIVE_RAMDISK, false},
                        Case{DRIVE_REMOVABLE, true}, Case{DRIVE_REMOTE, true}}) {
    SCOPED_TRACE(c.type);
    platform.SetDriveType(target, c.type);
    Run(QString(), [&](VMBackupDlg& dialog) {
      const int before = dialog.PathList()->count();
      dialogs.ExpectFolder(target);
      if (!c.added)
        dialogs.ExpectMessage(u"Ein Sicherungspfad muß auf eine Festplatte oder ein "
                              u"Diskettenlaufwerk (oder auch ZIP etc.) verweisen !"_s,
                              1);
      ScriptedDialogs::Press(dialog, VMBackupDlg::kAddPathButton);
      EXPECT_EQ(dialog.PathList()->count(), before + (c.added ? 1 : 0));
      if (c.added) {
        EXPECT_EQ(dialog.PathAt(before), target + u'/');
      }
    });
    ASSERT_EQ(OpenDatabaseChecked(), 0);
  }
}

// A compaction that left no database, or that met a damaged one, ends the dialog with a German
// message and makes no backup (a damaged database must not take a good backup's place).
TEST_F(BackupDialogTest, AnUnusableOrDamagedCompactionEndsTheDialogWithItsMessage) {
  const std::pair<int, QString> cases[] = {
      {kResultUnusable, u"Fehler beim Komprimieren der Datenbank. Die Datenbank ist unbrauchbar "
                        u"geworden. Bitte lesen Sie eine Sicherung ein."_s},
      {kResultDamaged, u"Die Datenbank ist beschädigt. Die Sicherung wurde deshalb nicht "
                       u"erstellt. Sie können eine gesicherte Datenbank einlesen."_s},
  };
  for (const auto& [result, message] : cases) {
    SCOPED_TRACE(result);
    const QString target = Target(QString::number(result));
    dialogs.Expect<VMBackupDlg>([&, result = result, message = message](VMBackupDlg& dialog) {
      dialog.SetCompaction([result] { return result; });
      dialogs.ExpectMessage(message, 1);
      ScriptedDialogs::Press(dialog, IDOK);
    });
    VMBackupDlg dialog(target, nullptr);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
    // The dialog closed the database.
    ASSERT_EQ(OpenDatabaseChecked(), 0);
  }
}

TEST_F(BackupDialogTest, ABackupMadeCountsWhenALaterStartFailsToPrepareTheFile) {
  const QString first = Target(u"erste"_s);
  const QString second = Target(u"zweite"_s);
  platform.setFreeBytes(second.chopped(1), 10);
  dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
    StartWithASecondPathWithoutRoom(dialog, first, second);
    // The retry of the second path cannot even make the backup file.
    dialog.SetCompaction([] { return int{kResultUnusable}; });
    dialogs.ExpectMessage(u"Fehler beim Komprimieren der Datenbank. Die Datenbank ist "
                          u"unbrauchbar geworden. Bitte lesen Sie eine Sicherung ein."_s,
                          1);
    ScriptedDialogs::Press(dialog, IDOK);
  });
  VMBackupDlg dialog(first, nullptr);
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(QFileInfo::exists(BackupOn(first)));
}

// The database folder as a backup path keeps the backup file made there: it is that path's
// backup, also where the path reaches the folder through a link and where the file has just
// taken the disk's last room. Left out of a run, the folder holds the new backup in place of its
// older one rather than none.
TEST_F(BackupDialogTest, TheDatabaseFolderAsABackupPathKeepsItsBackup) {
  const QString database = folder.Dir().path();
  const QString link = targets.filePath(u"verweis"_s);
  ASSERT_TRUE(QFile::link(database, link));
  const QString stick = Target(u"stick"_s);
  const QString expanded = targets.filePath(u"expanded.db"_s);
  const struct {
    const char* name;
    QString path;
    bool checked;
    int64_t freeBytes; // in the database folder; -1: the real ones
  } cases[] = {
      {"the folder", database + u'/', true, -1},
      {"through a link", link + u'/', true, -1},
      {"without room left", database + u'/', true, 10},
      {"left out", database + u'/', false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(folder.Dir().writeFile(ConfigString(ConfigRole::BackupFile), "ältere Sicherung"));
    QFile::remove(BackupOn(stick));
    platform.setFreeBytes(database, c.freeBytes);
    EXPECT_EQ(
        Run(c.path,
            [&](VMBackupDlg& dialog) {
              dialogs.ExpectFolder(stick.chopped(1));
              ScriptedDialogs::Press(dialog, VMBackupDlg::kAddPathButton);
              dialog.PathList()->item(0)->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
              ScriptedDialogs::Press(dialog, IDOK);
              EXPECT_EQ(Texts(dialog), (QStringList{c.path + (c.checked ? u" ...erfolgreich"_s
                                                                        : u" ...ausgelassen"_s),
                                                    stick + u" ...erfolgreich"_s}));
            }),
        1);
    // The new backup, the same as the other path's.
    ASSERT_TRUE(QFileInfo::exists(BackupOn(database + u'/')));
    EXPECT_TRUE(Bytes(BackupOn(database + u'/')) == Bytes(BackupOn(stick)));
    ASSERT_GT(ExpandGzToFile(BackupOn(database + u'/'), expanded), 0);
    EXPECT_EQ(Query(expanded, u"PRAGMA integrity_check"_s), u"ok"_s);
    EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::WorkingCopyFile)));
    ASSERT_EQ(OpenDatabaseChecked(), 0);
  }
}

TEST_F(BackupDialogTest, RunBackupDialogCountsOnlyARealBackupAndItsFileExpandsWithGunzip) {
  const QString target = Target(u"nas"_s);
  g_pDatabase->Execute(u"DELETE FROM TextTab WHERE TypeID=35"_s);
  g_pText->SelectType(TextTypes::BackupPaths);
  g_pText->Add(target, 1);

  // "Ende" at once is no backup.
  dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_EQ(Texts(dialog), QStringList{target});
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunBackupDialog(), kResultTargetFailed);

  ASSERT_EQ(OpenDatabaseChecked(), 0);
  dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
    ScriptedDialogs::Press(dialog, IDOK);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunBackupDialog(), kResultDone);

  // Neither the compressed file nor the working copy stays in the database folder.
  for (const ConfigRole role : {ConfigRole::BackupFile, ConfigRole::WorkingCopyFile})
    EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(role)));
  const QString expanded = targets.filePath(u"expanded.db"_s);
  QProcess gunzip;
  gunzip.setStandardOutputFile(expanded);
  gunzip.start(u"gunzip"_s, {u"-c"_s, BackupOn(target)});
  ASSERT_TRUE(gunzip.waitForFinished(-1));
  ASSERT_EQ(gunzip.exitCode(), 0);
  EXPECT_EQ(Query(expanded, u"PRAGMA integrity_check"_s), u"ok"_s);
  EXPECT_EQ(Query(expanded, u"SELECT Text FROM TextTab WHERE TypeID=35"_s), target);
}

// The library's file deleted, or another school's library moved over it, while the program had
// it open: the backup closed the library without the close's checks, lost the day with the deleted
// file, and saved the other library as this school's. It closes through the close's checks: the
// library saved back under its name is backed up with the day; beside another library's file it
// is saved under a name of its own, nothing is backed up, the hard-disk copy stays this school's
// and TAVIK ends, so that staff decide which file is the library.
TEST_F(BackupDialogTest, TheBackupSavesOnlyTheLibraryTheProgramHadOpen) {
  const QString target = Target(u"stick"_s);
  const QString rescue = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QString other = targets.filePath(u"andere.db"_s);
  for (const bool movedOver : {false, true}) {
    SCOPED_TRACE(movedOver ? "another library moved over it" : "deleted");
    QFile::remove(BackupOn(target));
    if (!IsDatabaseOpen(true)) ASSERT_EQ(OpenDatabaseChecked(), 0);
    g_pDatabase->Execute(u"UPDATE InfoTab SET Per_Institution='Heute'"_s);
    const QByteArray copy = Bytes(DatabaseFolderFile(ConfigRole::HardDiskCopyFile));
    const QString happened = u"Die Datenbankdatei '"_s + Db() + u"' wurde "_s +
                             (movedOver ? u"durch eine andere Datei ersetzt"_s
                                        : u"gelöscht oder in einen anderen Ordner verschoben"_s) +
                             u", während TAVIK sie benutzte. "_s;
    if (movedOver) {
      ASSERT_TRUE(QFile::copy(Db(), other));
      Query(other, u"UPDATE InfoTab SET Per_Institution='Andere Schule'"_s);
      Query(other, u"PRAGMA application_id=4242"_s);
      ASSERT_EQ(
          std::rename(QFile::encodeName(other).constData(), QFile::encodeName(Db()).constData()),
          0);
      dialogs.ExpectMessage(happened +
                                u"TAVIK hat die bisherige Datenbank mit allen bis dahin "
                                u"gespeicherten Änderungen unter '"_s +
                                rescue +
                                u"' gespeichert; die Datei unter dem alten Namen bleibt, wie sie "
                                u"ist. Die Festplattensicherung wurde nicht erneuert. Bitte lassen "
                                u"Sie prüfen, welche der beiden Dateien die Datenbank sein soll, "
                                u"bevor TAVIK wieder gestartet wird."_s,
                            1);
      dialogs.ExpectMessage(u"Die Datensicherung wurde deshalb nicht erstellt."_s, 1);
      EXPECT_EQ(Run(target, [](VMBackupDlg&) {}), 2);
      EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
      EXPECT_EQ(Query(rescue, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
      EXPECT_EQ(Query(Db(), u"SELECT Per_Institution FROM InfoTab"_s), u"Andere Schule"_s);
      EXPECT_EQ(Bytes(DatabaseFolderFile(ConfigRole::HardDiskCopyFile)), copy);
      // The caller opens nothing more and ends TAVIK.
      EXPECT_TRUE(HeldLibrary::LeftItsName());
      continue;
    }
    ASSERT_TRUE(QFile::remove(Db()));
    dialogs.ExpectMessage(happened + u"TAVIK hat die Datenbank mit allen bis dahin gespeicherten "
                                     u"Änderungen wieder unter diesem Namen gespeichert."_s,
                          1);
    EXPECT_EQ(Run(target, [](VMBackupDlg& dialog) { ScriptedDialogs::Press(dialog, IDOK); }), 1);
    const QString expanded = targets.filePath(u"gesichert.db"_s);
    ASSERT_GT(ExpandGzToFile(BackupOn(target), expanded), 0);
    EXPECT_EQ(Query(expanded, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
    EXPECT_FALSE(HeldLibrary::LeftItsName());
  }
}

// A library without a number (a bundled database copied by hand) or another school's moved over
// the name while the backup dialog stood, the library already closed: "Start" compacted that file
// into the copy's place and backed it up, and the day, which only the closed file held, was in no
// file. The dialog holds the closed library's file: at "Start" the library is saved beside the
// file that took its name, nothing is backed up or compacted, and TAVIK ends. Deleted meanwhile,
// it is saved back under its name and backed up with the day. Another library written over the
// file in place takes the file held with it: the dialog's close refreshed the copy, which keeps
// the day (it kept only the close before).
TEST_F(BackupDialogTest, AFileMovedOverTheNameWhileTheDialogStandsCostsNoRow) {
  const QString target = Target(u"stick"_s);
  const QString rescue = folder.Dir().filePath(u"tavik_gerettet.db"_s);
  const QString other = targets.filePath(u"andere.db"_s);
  const QString copyPath = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  const int kDeleted = -1;
  const int kWrittenInPlace = -2;
  for (const int number : {0, 4242, kDeleted, kWrittenInPlace}) {
    SCOPED_TRACE(number == kDeleted          ? "deleted"
                 : number == kWrittenInPlace ? "another library written over it in place"
                 : number == 0               ? "without a number"
                                             : "numbered");
    QFile::remove(BackupOn(target));
    QFile::remove(rescue);
    HeldLibrary::Release();
    if (!IsDatabaseOpen(true)) ASSERT_EQ(OpenDatabaseChecked(), 0);
    g_pDatabase->Execute(u"UPDATE InfoTab SET Per_Institution='Heute'"_s);
    const int before = compactions;
    const int ended = Run(target, [&](VMBackupDlg& dialog) {
      if (number == kDeleted) {
        ASSERT_TRUE(QFile::remove(Db()));
      } else if (number == kWrittenInPlace) {
        ASSERT_TRUE(WriteBytes(other, BundledDatabase(BundledKind::Start)));
        Query(other, u"UPDATE InfoTab SET Per_Institution='Andere Schule'"_s);
        Query(other, u"PRAGMA application_id=4242"_s);
        ASSERT_TRUE(WriteBytes(Db(), Bytes(other)));
        dialogs.ExpectMessage(u"Die Datenbankdatei '"_s + Db() +
                                  u"' wurde mit einer anderen Datenbank überschrieben, während "
                                  u"TAVIK sie benutzte. Die Festplattensicherung wurde deshalb "
                                  u"nicht erneuert; sie enthält die Datenbank, wie sie beim "
                                  u"letzten Beenden von TAVIK war. Bitte lassen Sie prüfen, welche "
                                  u"Datenbank unter diesem Namen liegen soll, bevor TAVIK wieder "
                                  u"gestartet wird."_s,
                              1);
        dialogs.ExpectMessage(u"Die Datensicherung wurde deshalb nicht erstellt."_s, 1);
      } else {
        ASSERT_TRUE(WriteBytes(other, BundledDatabase(BundledKind::Start)));
        Query(other, u"UPDATE InfoTab SET Per_Institution='Andere Schule'"_s);
        Query(other, u"PRAGMA application_id="_s + QString::number(number));
        ASSERT_EQ(
            std::rename(QFile::encodeName(other).constData(), QFile::encodeName(Db()).constData()),
            0);
        dialogs.ExpectMessage(u"Die Datenbankdatei '"_s + Db() +
                                  u"' wurde durch eine andere Datei ersetzt, während TAVIK sie "
                                  u"benutzte. TAVIK hat die bisherige Datenbank mit allen bis "
                                  u"dahin gespeicherten Änderungen unter '"_s +
                                  rescue +
                                  u"' gespeichert; die Datei unter dem alten Namen bleibt, wie "
                                  u"sie ist. Die Festplattensicherung wurde nicht erneuert. Bitte "
                                  u"lassen Sie prüfen, welche der beiden Dateien die Datenbank "
                                  u"sein soll, bevor TAVIK wieder gestartet wird."_s,
                              1);
        dialogs.ExpectMessage(u"Die Datensicherung wurde deshalb nicht erstellt."_s, 1);
      }
      if (number == kDeleted)
        dialogs.ExpectMessage(u"Die Datenbankdatei '"_s + Db() +
                                  u"' wurde gelöscht oder in einen anderen Ordner verschoben, "
                                  u"während TAVIK sie benutzte. TAVIK hat die Datenbank mit allen "
                                  u"bis dahin gespeicherten Änderungen wieder unter diesem Namen "
                                  u"gespeichert."_s,
                              1);
      ScriptedDialogs::Press(dialog, IDOK);
    });
    if (number == kDeleted) {
      EXPECT_EQ(ended, 1);
      const QString expanded = targets.filePath(u"gesichert.db"_s);
      QFile::remove(expanded);
      ASSERT_GT(ExpandGzToFile(BackupOn(target), expanded), 0);
      EXPECT_EQ(Query(expanded, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
      EXPECT_FALSE(HeldLibrary::LeftItsName());
      continue;
    }
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(compactions, before);
    EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
    EXPECT_EQ(Query(Db(), u"SELECT Per_Institution FROM InfoTab"_s), u"Andere Schule"_s);
    EXPECT_EQ(Query(copyPath, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
    EXPECT_TRUE(HeldLibrary::LeftItsName());
    if (number == kWrittenInPlace) {
      EXPECT_FALSE(QFileInfo::exists(rescue));
      ASSERT_TRUE(QFile::remove(Db()));
      ASSERT_TRUE(QFile::copy(copyPath, Db()));
      continue;
    }
    EXPECT_EQ(Query(rescue, u"SELECT Per_Institution FROM InfoTab"_s), u"Heute"_s);
    // The next start names the rescue, which holds the day.
    RemoveDatabaseFile(Db());
    ASSERT_TRUE(QFile::copy(rescue, Db()));
  }
}

// Another workstation commits while the backup copies the database file: its write runs from
// inside the copy's read of the file's second block. The backup holds one whole state all the
// same, the state before that write, which could not commit while the copy read.
TEST_F(BackupDialogTest, ABackupTakenWhileAnotherWorkstationWritesIsWhole) {
  // Rows of 3 MB, so the copy reads the file in more than one block; rewritten, their pages move.
  g_pDatabase->ExecuteNative(u"CREATE TABLE Ballast(id INTEGER PRIMARY KEY, data BLOB)"_s);
  g_pDatabase->ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                             u"WHERE i<1000) INSERT INTO Ballast(data) SELECT randomblob(3000) "
                             u"FROM n"_s);
  const QString target = Target(u"a"_s);
  const QString expanded = targets.filePath(u"expanded.db"_s);
  int writes = 0;
  int commits = 0;
  SqliteFileShim::ScopedReadStep otherWorkstation(
      [&](const char*, int amount, sqlite3_int64 offset) {
        // The copy reads whole blocks; the engine reads pages.
        if (writes > 0 || amount <= 65536 || offset == 0) return;
        ++writes;
        Database other;
        other.Open(Db(), false);
        other.ExecuteNative(u"PRAGMA busy_timeout=0"_s);
        try {
          Transaction transaction(other);
          other.ExecuteNative(u"DELETE FROM Ballast"_s);
          other.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                              u"i<400) INSERT INTO Ballast(data) SELECT randomblob(5000) FROM n"_s);
          transaction.Commit();
          ++commits;
        } catch (const DbException&) {
          // Busy: the copy's read lock keeps the commit out.
        }
      });
  EXPECT_EQ(Run(target,
                [&](VMBackupDlg& dialog) {
                  ScriptedDialogs::Press(dialog, IDOK);
                  ASSERT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
                }),
            1);
  ASSERT_EQ(writes, 1);
  EXPECT_EQ(commits, 0);
  ASSERT_GT(ExpandGzToFile(BackupOn(target), expanded), 0);
  EXPECT_EQ(Query(expanded, u"PRAGMA integrity_check"_s), u"ok"_s);
  EXPECT_EQ(Query(expanded, u"SELECT Count(*) FROM Ballast"_s), u"1000"_s);
}

// Another workstation writes while the dialog stands, and staff press "&Start" (the lock held by a
// second connection). A writer's lock leaves the library readable: the compaction gives way at
// once, saying so, and the backup holds the last committed state, made without a wait. A commit's
// lock keeps every read out: the backup waits once, with the wait cursor, says why it made nothing,
// and stays for "&Start" once the write is done. It waited behind each of its steps in turn, a
// minute and more, then ended.
TEST_F(BackupDialogTest, AWriteElsewhereIsWaitedForOnceAndStartTriesAgainAfterIt) {
  const QString target = Target(u"stick"_s);
  const QString expanded = targets.filePath(u"gesichert.db"_s);
  const QString notCompacted =
      u"Die Datenbank konnte nicht komprimiert werden, weil ein anderer Arbeitsplatz die Datenbank "
      u"gerade bearbeitet. Sie bleibt unverändert. Bitte versuchen Sie es in einem Augenblick "
      u"noch einmal."_s;
  const QString busy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. "
                       u"Bitte versuchen Sie es in einem Augenblick noch einmal."_s;
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "a commit's lock" : "a writer's lock");
    QFile::remove(BackupOn(target));
    if (!IsDatabaseOpen(true)) ASSERT_EQ(OpenDatabaseChecked(), 0);
    OtherWorkstationLock other(Db());
    platform.clearRecords();
    EXPECT_EQ(
        Run(target,
            [&](VMBackupDlg& dialog) {
              other.Take(commit ? u"BEGIN EXCLUSIVE"_s : u"BEGIN IMMEDIATE"_s);
              if (!commit) {
                platform.queueMessageAnswer(IDOK);
                ScriptedDialogs::Press(dialog, IDOK);
                ASSERT_EQ(platform.messages().size(), 1u);
                EXPECT_EQ(platform.messages()[0].text, notCompacted);
                EXPECT_EQ(other.Waited(), 0);
                EXPECT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
                return;
              }
              QString said;
              dialogs.Expect<VMMessageDlg>([&said](VMMessageDlg& box) {
                said = box.DescriptiveText();
                ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
              });
              ScriptedDialogs::Press(dialog, IDOK);
              EXPECT_TRUE(said.startsWith(u"Fehler beim Kopieren der Datenbank. Sicherung kann "
                                          u"nicht erstellt werden. "_s +
                                          busy))
                  << said.toStdString();
              // One box: the compaction that met the same write says nothing of its own.
              EXPECT_TRUE(platform.messages().empty());
              EXPECT_TRUE(other.WaitedOnceWithTheCursor());
              EXPECT_FALSE(QFileInfo::exists(BackupOn(target)));
              // Nothing was made, and the path is still to be written.
              EXPECT_EQ(Texts(dialog), QStringList{target});
              EXPECT_EQ(Checked(dialog), std::vector<bool>{true});
              other.Give();
              ScriptedDialogs::Press(dialog, IDOK);
              EXPECT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
            }),
        1);
    // The backup holds the committed library, without the other workstation's change.
    ASSERT_GT(ExpandGzToFile(BackupOn(target), expanded), 0);
    EXPECT_EQ(Query(expanded, u"SELECT Per_Institution FROM InfoTab"_s),
              Query(Db(), u"SELECT Per_Institution FROM InfoTab"_s));
    EXPECT_NE(Query(expanded, u"SELECT Per_Institution FROM InfoTab"_s), u"Ungespeichert"_s);
  }
}

// Another workstation opens the database while the dialog is open and writes all the while:
// "&Start" counts it, so the database is not compacted under it, and every backup holds one whole
// state of the database.
TEST_F(BackupDialogTest, ABackupTakenWhileAnotherWorkstationWritesIsWholeStress) {
  constexpr int kRuns = 100;
  const QString target = Target(u"a"_s);
  const QString expanded = targets.filePath(u"expanded.db"_s);
  int whole = 0;
  EXPECT_EQ(Run(target,
                [&](VMBackupDlg& dialog) {
                  QProcess writer;
                  writer.start(QStringLiteral(TAVIK_TEST_WRITER), {Db()});
                  ASSERT_TRUE(writer.waitForReadyRead(-1));
                  ASSERT_EQ(writer.readLine().trimmed(), "ready");
                  for (int run = 0; run < kRuns; ++run) {
                    dialog.PathList()->item(0)->setCheckState(Qt::Checked);
                    ScriptedDialogs::Press(dialog, IDOK);
                    ASSERT_EQ(Texts(dialog), QStringList{target + u" ...erfolgreich"_s});
                    ASSERT_GT(ExpandGzToFile(BackupOn(target), expanded), 0);
                    // A committed state: the writer's rows of one transaction, whole.
                    EXPECT_EQ(Query(expanded, u"PRAGMA integrity_check"_s), u"ok"_s);
                    EXPECT_EQ(Query(expanded, u"SELECT Count(*) FROM Ballast"_s), u"150"_s);
                    ++whole;
                  }
                  writer.closeWriteChannel();
                  ASSERT_TRUE(writer.waitForFinished(-1));
                  EXPECT_EQ(writer.exitCode(), 0);
                  // It wrote beside the backups, not only before them.
                  EXPECT_GT(writer.readAll().trimmed().toInt(), 1);
                }),
            1);
  EXPECT_EQ(whole, kRuns);
  EXPECT_EQ(compactions, 0);
}

// Refused, the backup says why: it gave up without a word.
TEST_F(BackupDialogTest, RunBackupDialogRefusesAnotherHolderAndAnUnknownCount) {
  const std::pair<int16_t, QString> cases[] = {
      {int16_t{-1}, u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank "
                    u"benutzen. Die Datensicherung wurde deshalb nicht erstellt."_s},
      {int16_t{2}, u"Die Datenbank wird von einem anderen Arbeitsplatz benutzt. Die "
                   u"Datensicherung wurde deshalb nicht erstellt."_s},
  };
  for (const auto& [holders, why] : cases) {
    BackupHooks::InstallHolderCount([holders = holders] { return holders; });
    dialogs.ExpectMessage(why, 1);
    EXPECT_EQ(RunBackupDialog(), kResultHeld) << holders;
  }
  BackupHooks::InstallHolderCount({});
}

TEST_F(BackupDialogTest, HelpShowsTheTextReadBeforeTheDatabaseClosed) {
  if (g_pHelp->FindDialog(46))
    g_pHelp->Edit(u"So sichern Sie."_s);
  else
    g_pHelp->Add(46, u"So sichern Sie."_s);
  Run(Target(u"a"_s), [&](VMBackupDlg& dialog) {
    dialogs.Expect<VMHelpDlg>([&](VMHelpDlg& help) {
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(help.DescriptiveText(), u"So sichern Sie."_s);
      help.done(IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMDialog::kHelpButton);
    EXPECT_TRUE(dialog.isVisible());
  });
}

TEST_F(BackupDialogTest, WithTheDatabaseClosedTheOperatorAddsThePathAndHelpIsNotAvailable) {
  CloseDatabase(false);
  Run(QString(), [&](VMBackupDlg& dialog) {
    EXPECT_EQ(dialog.PathList()->count(), 0);
    EXPECT_EQ(dialog.HelpText(), u"Hilfstext ist nicht verfügbar, da die Datenbank noch nicht "
                                 u"geöffnet werden konnte."_s);
  });
}

} // namespace

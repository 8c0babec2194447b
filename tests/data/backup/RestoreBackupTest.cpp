#include "support/BackupDatabases.h"
#include "support/BackupFolder.h"
#include "support/DamagedSchemas.h"
#include "support/Fixtures.h"
#include "support/Printers.h"
#include "support/ScriptedQuestions.h"

#include "common/ProgressDisplay.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/GzFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LibraryHistory.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileMoves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kReadError = u"Es ist ein Fehler beim Einlesen der Datenbank aufgetreten."_s;
const QString kDamaged = u"Die gewählte Sicherung ist beschädigt und kann nicht eingelesen "
                         u"werden. Die aktuelle Datenbank bleibt unverändert."_s;
const QString kForeign = u"Die gewählte Datei ist keine Datenbanksicherung von TAVIK. Die "
                         u"aktuelle Datenbank bleibt unverändert."_s;
const QString kNewer = u"Die gewählte Sicherung stammt von einer neueren Version von TAVIK und "
                       u"kann nicht eingelesen werden. Die aktuelle Datenbank bleibt "
                       u"unverändert."_s;
const QString kNoRoom = u"Im Datenbankverzeichnis ist nicht genug Speicherplatz vorhanden, um "
                        u"die Sicherung einzulesen. Die aktuelle Datenbank bleibt unverändert."_s;
const QString kRestored = u"Datenbank erfolgreich eingelesen."_s;
const QString kUnknownHolders = u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die "
                                u"Datenbank benutzen. Die Datenbank bleibt deshalb unverändert."_s;
const QString kHeld = u"Die Datenbank wird von einem anderen Arbeitsplatz benutzt. Die aktuelle "
                      u"Datenbank bleibt unverändert."_s;

// Replaces from by to in the stored definition of the schema object name, as a damaged file holds
// it. The program's connections refuse to write the schema table (defensive mode), so the file is
// changed through a plain one.
void ChangeSchemaText(const QString& path, const QString& name, const QString& from,
                      const QString& to) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* update = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "UPDATE sqlite_master SET sql=replace(sql, ?1, ?2) "
                               "WHERE name=?3 AND instr(sql, ?1) > 0",
                               -1, &update, nullptr),
            SQLITE_OK);
  const QByteArray texts[] = {from.toUtf8(), to.toUtf8(), name.toUtf8()};
  for (int i = 0; i < 3; ++i)
    sqlite3_bind_text(update, i + 1, texts[i].constData(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
  EXPECT_EQ(sqlite3_changes(db), 1) << name.toStdString();
  sqlite3_finalize(update);
  sqlite3_close(db);
}

class RestoreBackupTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDatabase(Database(), u"Aktuell"_s);
    MakeDatabase(HardDiskCopy(), u"Festplattensicherung"_s);
    m_current = QFile(Database()).size();
    ProgressDisplay::InstallHooks({[this](const QString& text, int steps) {
                                     progress << text + u'/' + QString::number(steps);
                                   },
                                   [this] { progress << u"Schritt"_s; },
                                   [this] { progress << u"zu"_s; }});
  }
  void TearDown() override { ProgressDisplay::InstallHooks({}); }

  QString Database() const { return folder.File(ConfigRole::DatabaseFile); }
  QString HardDiskCopy() const { return folder.File(ConfigRole::HardDiskCopyFile); }

  // A backup file outside the database folder holding bytes gzip-compressed.
  QString BackupOf(const QByteArray& bytes) {
    const QString plain = sources.filePath(u"inhalt"_s);
    EXPECT_TRUE(sources.writeFile(u"inhalt"_s, bytes));
    const QString gz = sources.filePath(u"sicherung"_s + QString::number(++m_backups) + u".gz"_s);
    EXPECT_GE(CompressFileToGz(plain, gz), 0);
    return gz;
  }
  QString BackupOfDatabase(const QString& institution, int32_t version = kStructureVersion) {
    const QString path = sources.filePath(u"gesichert.db"_s);
    QFile::remove(path);
    MakeDatabase(path, institution, version);
    return BackupOf(sources.readFile(u"gesichert.db"_s));
  }

  // The files of the database folder but its lock file, which the restore's claim leaves there
  // (a lock file is never removed), and the record a close keeps beside the hard-disk copy.
  qsizetype FolderFiles() const {
    QStringList files = QDir(folder.Dir().path()).entryList(QDir::Files);
    const QString record = QFileInfo(CopyRecord::PathFor(HardDiskCopy())).fileName();
    files.removeIf(
        [&record](const QString& name) { return name.endsWith(u".lck"_s) || name == record; });
    return files.size();
  }

  // Nothing but the database, its hard-disk copy and what the test put there is left behind.
  void ExpectCurrentDatabaseKept() {
    EXPECT_EQ(InstitutionOf(Database()), u"Aktuell"_s);
    EXPECT_EQ(QFile(Database()).size(), m_current);
    EXPECT_EQ(InstitutionOf(HardDiskCopy()), u"Festplattensicherung"_s);
    EXPECT_EQ(FolderFiles(), 2);
  }

  BackupPlatform platform;
  BackupFolder folder;
  TempDir sources;
  ScriptedQuestions questions;
  QStringList progress;
  qint64 m_current = 0;
  int m_backups = 0;
};

} // namespace

TEST_F(RestoreBackupTest, RestoredBackupTakesThePlaceOfTheDatabase) {
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultDone);
  EXPECT_EQ(questions.Texts(), QStringList{kRestored});
  EXPECT_EQ(questions.Asked()[0].captions, QStringList{u"OK"_s});
  EXPECT_EQ(InstitutionOf(Database()), u"Gesichert"_s);
  EXPECT_EQ(InstitutionOf(HardDiskCopy()), u"Aktuell"_s); // the old database stays at hand
  EXPECT_EQ(FolderFiles(), 2);                            // no working copy left
  EXPECT_EQ(progress, QStringList({u"Datenbank wird eingelesen.../2"_s, u"Schritt"_s, u"Schritt"_s,
                                   u"zu"_s}));
}

TEST_F(RestoreBackupTest, RefusedBackupsLeaveTheDatabaseAsItWas) {
  QByteArray database;
  {
    const QString path = sources.filePath(u"gut.db"_s);
    MakeDatabase(path, u"Gesichert"_s);
    database = sources.readFile(u"gut.db"_s);
  }
  QByteArray foreign;
  {
    const QString path = sources.filePath(u"fremd.db"_s);
    ::Database db;
    db.Open(path);
    db.Execute(u"CREATE TABLE Kunden (Name TEXT)"_s);
    db.Close();
    foreign = sources.readFile(u"fremd.db"_s);
  }
  QByteArray torn = database;
  torn.truncate(torn.size() / 2); // a database cut off in the middle

  struct Case {
    const char* name;
    QString backup;
    QString text;
  };
  const QString emptyGz = sources.filePath(u"leer.gz"_s);
  ASSERT_TRUE(sources.writeFile(u"leer.gz"_s, QByteArray()));
  QFile whole(BackupOf(database));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString truncatedGz = sources.filePath(u"abgeschnitten.gz"_s);
  ASSERT_TRUE(sources.writeFile(u"abgeschnitten.gz"_s, whole.read(whole.size() / 2)));
  const Case cases[] = {
      {"empty file", emptyGz, kReadError},
      {"truncated gz", truncatedGz, kReadError},
      {"gz of an empty file", BackupOf(QByteArray()), kReadError},
      {"gz of text", BackupOf("Einkaufsliste: Milch, Brot"), kDamaged},
      {"gz of a torn database", BackupOf(torn), kDamaged},
      {"gz of a foreign database", BackupOf(foreign), kForeign},
      {"gz of a newer structure", BackupOfDatabase(u"Zukunft"_s, kStructureVersion + 1), kNewer},
      {"gz of a Jet file of another program", BackupOf([] {
         QFile jet(MdbFixture("testV1997.mdb"));
         return jet.open(QIODevice::ReadOnly) ? jet.readAll() : QByteArray();
       }()),
       kForeign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedQuestions asked;
    asked.Answer(1); // "Abbruch"
    EXPECT_EQ(RestoreBackup(c.backup), kResultRestoreFailed);
    ASSERT_EQ(asked.Asked().size(), 1u);
    EXPECT_EQ(asked.Asked()[0].text, c.text);
    EXPECT_EQ(asked.Asked()[0].captions, QStringList({u"Abbruch"_s, u"neuer Versuch"_s}));
    ExpectCurrentDatabaseKept();
  }

  ScriptedQuestions asked;
  asked.Answer(2); // "neuer Versuch": the operator chooses another file
  EXPECT_EQ(RestoreBackup(emptyGz), kResultChooseAgain);
  ExpectCurrentDatabaseKept();
}

// A schema text changed so that it still parses passes SQLite's integrity check, but the program
// cannot open the file: a table object finds a column gone ("Item not found in this collection").
// Each backup is the start database with one text changed. (A title index whose definition the
// engine cannot read is built anew instead: RestoreCheckTest.)
TEST_F(RestoreBackupTest, ABackupWhoseStructureTheOpenCannotTakeIsRefused) {
  struct Case {
    const char* name;
    QString object;
    QString from;
    QString to;
  };
  const Case cases[] = {
      {"settings without Inv_Tax", u"ConfigTab"_s, u"\"Inv_Tax\""_s, u"\"Inv_aTx\""_s},
      {"information without Misc_CurSymbol", u"InfoTab"_s, u"\"Misc_CurSymbol\""_s,
       u"\"Misc_CurSmybol\""_s},
      {"users without Identifier", u"UsersTab"_s, u"\"Identifier\""_s, u"\"Idnetifier\""_s},
      {"layouts without SubtypeID", u"LayoutsTab"_s, u"\"SubtypeID\""_s, u"\"SubtpyeID\""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = sources.filePath(u"beschaedigt.db"_s);
    ASSERT_TRUE(sources.writeFile(u"beschaedigt.db"_s, BundledDatabase(BundledKind::Start)));
    ChangeSchemaText(path, c.object, c.from, c.to);
    {
      // What the check of the file alone let through.
      ::Database db;
      db.Open(path, false);
      Statement integrity(db, u"PRAGMA integrity_check"_s, Statement::Dialect::Native);
      ASSERT_TRUE(integrity.Step());
      ASSERT_EQ(integrity.ColumnText(0), u"ok"_s);
    }
    ScriptedQuestions asked;
    asked.Answer(1); // "Abbruch"
    EXPECT_EQ(RestoreBackup(BackupOf(sources.readFile(u"beschaedigt.db"_s))), kResultRestoreFailed);
    EXPECT_EQ(asked.Texts(), QStringList{kDamaged});
    ExpectCurrentDatabaseKept();
  }

  // The start and the demo database as they are pass.
  for (const BundledKind kind : {BundledKind::Start, BundledKind::Demo}) {
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(BundledDatabase(kind))), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{kRestored});
  }
}

// The structure check opens the backup as the open would, upgrading an older one on trial: it
// changes nothing in the file, and refuses an older file the upgrade cannot take.
TEST_F(RestoreBackupTest, TheStructureCheckUpgradesAnOlderBackupOnlyOnTrial) {
  const auto olderBackup = [this](int32_t version, const QStringList& changes) {
    const QString path = sources.filePath(u"aelter.db"_s);
    MakeDatabase(path, u"Älter"_s, version);
    {
      ::Database db;
      db.Open(path, false);
      for (const QString& change : changes)
        db.ExecuteNative(change);
    }
    return BackupOf(sources.readFile(u"aelter.db"_s));
  };
  // Version 14 lacks the search list's column, which the open's upgrade adds.
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(olderBackup(14, {u"ALTER TABLE ConfigTab DROP COLUMN List_SearchRes"_s})),
            kResultDone);
  EXPECT_EQ(questions.Texts(), QStringList{kRestored});
  {
    ::Database restored;
    restored.Open(Database(), false);
    Statement check(restored,
                    u"SELECT Version, (SELECT Count(*) FROM pragma_table_info('ConfigTab') "
                    u"WHERE name='List_SearchRes') FROM InfoTab"_s,
                    Statement::Dialect::Native);
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.ColumnInt64(0), 14);
    EXPECT_EQ(check.ColumnInt64(1), 0);
  }

  // Before the program list, the upgrade reads the staff's plain passwords: a version 9 file
  // without them cannot be upgraded, so it cannot be opened.
  ScriptedQuestions asked;
  asked.Answer(1); // "Abbruch"
  EXPECT_EQ(RestoreBackup(olderBackup(9, {u"ALTER TABLE ConfigTab DROP COLUMN Misc_Execute"_s,
                                          u"ALTER TABLE UsersTab DROP COLUMN Password"_s})),
            kResultRestoreFailed);
  EXPECT_EQ(asked.Texts(), QStringList{kDamaged});
  EXPECT_EQ(InstitutionOf(Database()), u"Älter"_s);
}

// Backups whose indexes and triggers were changed outside the program, each made from the start
// database. The restore takes one only when the open takes it: the library in use stays as it was
// when it refuses, and a restored library opens at the next start, which gives it the schema's
// own indexes and triggers, and at the start after that.
TEST_F(RestoreBackupTest, ARestoredLibraryOpensAtTheNextStartAndTheOneAfterIt) {
  g_strProgramFolder = folder.Dir().path();
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = 1; // nothing listens there: the server cannot be reached
  platform.setSleepsSkipped(true);
  // The program's own structure as a library it has opened holds it, with the states it went
  // through.
  QStringList own;
  {
    ::Database fresh;
    fresh.Open(u":memory:"_s);
    CreateSchema(fresh);
    LibraryHistory::Begin(fresh);
    own = StoredSchema(fresh);
  }
  for (const SchemaDamage& damage : SchemaDamages()) {
    SCOPED_TRACE(damage.name);
    HeldLibrary::Release(); // the folder made anew, as before a start
    MakeDatabase(Database(), u"Aktuell"_s);
    MakeDatabase(HardDiskCopy(), u"Festplattensicherung"_s);
    const QString path = sources.filePath(u"beschaedigt.db"_s);
    ASSERT_TRUE(sources.writeFile(u"beschaedigt.db"_s, BundledDatabase(BundledKind::Start)));
    {
      ::Database db;
      db.Open(path, false);
      DamageSchema(db, damage.statements);
    }
    ScriptedQuestions asked;
    asked.Answer(1);
    const int restored = RestoreBackup(BackupOf(sources.readFile(u"beschaedigt.db"_s)));
    if (!damage.mendable) {
      EXPECT_EQ(restored, kResultRestoreFailed);
      EXPECT_EQ(asked.Texts(), QStringList{kDamaged});
      ExpectCurrentDatabaseKept();
      continue;
    }
    EXPECT_EQ(restored, kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{kRestored});
    // The settings file a start reads in the database folder.
    ASSERT_TRUE(WriteIniFile());
    for (const char* start : {"next start", "the start after it"}) {
      SCOPED_TRACE(start);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(StoredSchema(*g_pDatabase), own);
      EXPECT_TRUE(PassesIntegrityCheck(*g_pDatabase));
      CloseDatabase(true);
    }
    ASSERT_TRUE(QFile::remove(SettingsFilePath(folder.Dir().path())));
  }

  // A schema row named by a BLOB is refused also while the open has nothing to rebuild: the first
  // rebuild would leave it behind.
  HeldLibrary::Release(); // the folder made anew, as before a start
  MakeDatabase(Database(), u"Aktuell"_s);
  MakeDatabase(HardDiskCopy(), u"Festplattensicherung"_s);
  const QString path = sources.filePath(u"blob.db"_s);
  ASSERT_TRUE(sources.writeFile(u"blob.db"_s, BundledDatabase(BundledKind::Start)));
  {
    ::Database db;
    db.Open(path, false);
    DamageSchema(db, {u"UPDATE sqlite_master SET tbl_name=CAST(tbl_name AS BLOB) "
                      u"WHERE name='BooksTitleIndex_config'"_s});
  }
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(RestoreBackup(BackupOf(sources.readFile(u"blob.db"_s))), kResultRestoreFailed);
  EXPECT_EQ(asked.Texts(), QStringList{kDamaged});
  ExpectCurrentDatabaseKept();
}

TEST_F(RestoreBackupTest, TooLittleRoomToOpenTheRestoredDatabaseRefusesIt) {
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  platform.setFreeBytes(1000);
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultRestoreFailed);
  EXPECT_EQ(questions.Texts(), QStringList{kNoRoom});
  ExpectCurrentDatabaseKept();
}

TEST_F(RestoreBackupTest, LeftoverJournalOfTheWorkingCopyIsNotRolledIntoTheBackup) {
  const QString workingJournal = JournalPath(folder.File(ConfigRole::WorkingCopyFile));
  ASSERT_TRUE(folder.Dir().writeFile(QFileInfo(workingJournal).fileName(), QByteArray(4096, 'j')));
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultDone);
  EXPECT_EQ(InstitutionOf(Database()), u"Gesichert"_s);
  EXPECT_FALSE(QFile::exists(workingJournal));
}

TEST_F(RestoreBackupTest, DatabaseThatCannotBeMovedAsideStaysInUse) {
  // The hard-disk copy's name is held by a folder that cannot be removed.
  ASSERT_TRUE(QFile::remove(HardDiskCopy()));
  ASSERT_TRUE(QDir().mkpath(HardDiskCopy() + u"/belegt"_s));
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultRestoreFailed);
  EXPECT_EQ(questions.Texts(),
            QStringList{u"Fehler beim Umkopieren der eingelesenen Datenbank. Die alte Datenbank "
                        u"wird weiter benutzt."_s});
  EXPECT_EQ(InstitutionOf(Database()), u"Aktuell"_s);
  EXPECT_EQ(FolderFiles(), 1); // no working copy left
}

TEST_F(RestoreBackupTest, ChooseBackupFileOffersTheChoiceAgainAfterARefusal) {
  const QString good = BackupOfDatabase(u"Gesichert"_s);
  const QString bad = sources.filePath(u"kaputt.gz"_s);
  ASSERT_TRUE(sources.writeFile(u"kaputt.gz"_s, "kein gzip"));
  QStringList offered;
  QStringList answers{bad, good};
  BackupHooks::InstallFileChooser([&](const QString& title, const QString& filterName,
                                      const QString& pattern, const QString& folder) {
    offered << title + u'|' + filterName + u'|' + pattern + u'|' + folder;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  });
  questions.Answer(2); // "neuer Versuch" after the bad file
  questions.Answer(1); // OK to the success
  // Each choice opens in the folder the caller names (the first stored backup path).
  EXPECT_EQ(ChooseBackupFile(sources.path()), kResultDone);
  const QString offer =
      u"Datenbanksicherung auswählen:|Datenbanksicherungen (.gz)|*.gz|"_s + sources.path();
  EXPECT_EQ(offered, QStringList({offer, offer}));
  EXPECT_EQ(questions.Texts(), QStringList({kReadError, kRestored}));
  EXPECT_EQ(InstitutionOf(Database()), u"Gesichert"_s);

  // No file chosen.
  EXPECT_EQ(ChooseBackupFile(QString()), kResultCancelled);
  EXPECT_EQ(offered.size(), 3);
}

TEST_F(RestoreBackupTest, ChooseBackupFileRefusesWhileTheDatabaseIsHeld) {
  int offered = 0;
  BackupHooks::InstallFileChooser(
      [&](const QString&, const QString&, const QString&, const QString&) {
        ++offered;
        return QString();
      });
  folder.SetHolders(1); // this program still holds it
  EXPECT_EQ(ChooseBackupFile(QString()), kResultHeld);
  EXPECT_EQ(offered, 0);
  // A count that cannot be taken (a lock file another user's umask made unreadable) could hide
  // a running workstation: refused as well, and said.
  folder.SetHolders(-1);
  questions.Answer(1);
  EXPECT_EQ(ChooseBackupFile(QString()), kResultHeld);
  EXPECT_EQ(offered, 0);
  EXPECT_EQ(questions.Texts(), QStringList{kUnknownHolders});
  folder.SetHolders(0);
  EXPECT_EQ(ChooseBackupFile(QString()), kResultCancelled);
  EXPECT_EQ(offered, 1);
}

TEST_F(RestoreBackupTest, ClaimKeepsOtherWorkstationsOutUntilTheSwapAndAnyHolderStopsIt) {
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  // A workstation starting while the backup is read: it takes its slot, meets the claim (and would
  // refuse itself); one that ignored the claim keeps its slot, so the swap is not made.
  DatabaseLockFile other(Database());
  bool claimSeen = false;
  ProgressDisplay::InstallHooks({[](const QString&, int) {},
                                 [&] {
                                   if (other.IsHeld()) return;
                                   ASSERT_TRUE(other.Acquire(u"anderer"_s));
                                   claimSeen = DatabaseLockFile::IsClaimed(Database());
                                 },
                                 [] {}});
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultRestoreFailed);
  EXPECT_TRUE(claimSeen);
  EXPECT_EQ(questions.Texts(), QStringList{kHeld});
  ExpectCurrentDatabaseKept();
  other.Release();
  EXPECT_FALSE(DatabaseLockFile::IsClaimed(Database()));
}

TEST_F(RestoreBackupTest, UnknownOrPresentHoldersRefuseTheRestore) {
  const QString backup = BackupOfDatabase(u"Gesichert"_s);
  // A lock file that cannot be read (here: a folder in its place) hides how many hold the file.
  const QString lock = DatabaseLockFile::LockPathFor(Database());
  ASSERT_TRUE(QDir().mkpath(lock));
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultRestoreFailed);
  EXPECT_EQ(questions.Texts(), QStringList{kUnknownHolders});
  ExpectCurrentDatabaseKept();
  ASSERT_TRUE(QDir(lock).removeRecursively());

  DatabaseLockFile other(Database());
  ASSERT_TRUE(other.Acquire(u"anderer"_s));
  questions.Answer(1);
  EXPECT_EQ(RestoreBackup(backup), kResultRestoreFailed);
  EXPECT_EQ(questions.Texts(), (QStringList{kUnknownHolders, kHeld}));
  ExpectCurrentDatabaseKept();
}

TEST(RunBackupDialogTest, RunsTheDialogUnlessAnotherWorkstationHoldsTheDatabase) {
  FakePlatform platform;
  BackupFolder folder;
  QStringList runs;
  int result = 1;
  BackupHooks::InstallBackupDialog([&](const QString& path) {
    runs << (path.isEmpty() ? u"alle Pfade"_s : path);
    return result;
  });
  folder.SetHolders(1);
  EXPECT_EQ(RunBackupDialog(), kResultDone);
  result = 2;
  EXPECT_EQ(RunBackupDialog(), kResultTargetFailed);
  EXPECT_EQ(runs, QStringList({u"alle Pfade"_s, u"alle Pfade"_s}));
  folder.SetHolders(2);
  ScriptedQuestions questions;
  questions.Answer(1);
  EXPECT_EQ(RunBackupDialog(), kResultHeld);
  EXPECT_EQ(runs.size(), 2);
  EXPECT_EQ(questions.Texts(), QStringList{u"Die Datenbank wird von einem anderen Arbeitsplatz "
                                           u"benutzt. Die Datensicherung wurde deshalb nicht "
                                           u"erstellt."_s});
}

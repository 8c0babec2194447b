#include "support/BackupDatabases.h"
#include "support/HoldingProcess.h"
#include "support/IndexDamages.h"
#include "support/OlderStructures.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "common/CodeEntryState.h"
#include "data/backup/BackupCore.h"
#include "data/backup/RestoreCheck.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Books.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kAcceptedText = u"Datenbank erfolgreich eingelesen."_s;
const QString kRefusedText = u"Die gewählte Sicherung ist beschädigt und kann nicht eingelesen "
                             u"werden. Die aktuelle Datenbank bleibt unverändert."_s;

int64_t CountOf(Database& db, const QString& sql) {
  Statement query(db, sql, Statement::Dialect::Native);
  return query.Step() ? query.ColumnInt64(0) : -1;
}

// A new title through the program's table class, as the title dialog stores one; its id, or -1
// after an error (shown).
int32_t StoreTitle(Database& db, const QString& searchTitle) {
  Books books(&db);
  books.AddNew();
  books.SetTitle(searchTitle);
  books.SetSearchTitle(searchTitle);
  return books.Update() ? books.GetBookID() : -1;
}

// Copies of one title, each with its media code and inventory number.
void StoreCopies(Database& db, const QStringList& codes) {
  db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (100, 'Momo')"_s);
  for (int i = 0; i < codes.size(); ++i)
    db.Execute(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES (?, 100, ?)"_s,
               {DbValue(codes[i]), DbValue(int32_t(100 + i))});
  // As the program hands them out: the next media code lies beyond them.
  db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextMCode=1000"_s);
}

class RestoreCheckTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    MakeFolderAnew();
  }

  // A library made anew beside a copy of none: neither holds anything a backup read in could
  // take the place of.
  void MakeFolderAnew() {
    MakeLibrary(u"Aktuell"_s);
    MakeDatabase(HardDiskCopyPath(), u"Festplattensicherung"_s);
  }

  // Restores the backup of the start database with change made to it; the texts the operator
  // read (a refusal is answered "Abbruch").
  QStringList Restore(const std::function<void(Database&)>& change, int expected) {
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(StartDatabaseWith(change))), expected);
    return asked.Texts();
  }

  // The names of the working copy's temporary files in the database folder.
  QStringList WorkingCopyLeftovers() const {
    const QString prefix = QFileInfo(folder.File(ConfigRole::WorkingCopyFile)).fileName() + u'.';
    QStringList names = QDir(folder.Dir().path()).entryList({prefix + u"??????"_s}, QDir::Files);
    return names;
  }
};

} // namespace

// A title index damaged inside passes the integrity check of the file and was installed as it
// was; then every new title failed with the engine's English, or a search found none of the 20
// titles. The restore's trial finds each damage with the index's own check, and the restored
// library's index serves from its first start on. An index definition that the engine cannot
// even read to drop it is no worse: the index is built anew.
TEST_F(RestoreCheckTest, ARestoredLibrarysTitleIndexServesFromItsFirstStart) {
  std::vector<TitleIndexDamage> damages = TitleIndexDamages();
  damages.push_back({"definition that does not parse",
                     {u"UPDATE sqlite_master SET sql=replace(sql, 'content=''BooksTab''', "
                      u"'content''=BooksTab''') WHERE name='BooksTitleIndex'"_s}});
  for (const TitleIndexDamage& damage : damages) {
    SCOPED_TRACE(damage.name);
    MakeFolderAnew();
    const QStringList texts = Restore(
        [&damage](Database& db) {
          AddIndexedTitles(db);
          DamageSchema(db, damage.statements);
          ASSERT_EQ(IntegrityOf(db), u"ok"_s);
        },
        kResultDone);
    EXPECT_EQ(texts, QStringList{kAcceptedText});
    StartTwice([](Database& db) {
      EXPECT_EQ(TitlesFound(db), CountOf(db, u"SELECT count(*) FROM BooksTab WHERE SearchTitle "
                                             u"GLOB 'zauberberg*'"_s));
      EXPECT_GT(StoreTitle(db, u"zauberberg neu"_s), 0);
      EXPECT_EQ(db.ExecuteNative(u"UPDATE BooksTab SET SearchTitle='kein berg' WHERE BookID=3"_s),
                1);
      EXPECT_EQ(TitlesFound(db), CountOf(db, u"SELECT count(*) FROM BooksTab WHERE SearchTitle "
                                             u"GLOB 'zauberberg*'"_s));
    });
    EXPECT_TRUE(platform.messages().empty());
  }
}

// An index whose pages no longer match its table (the unique index of media codes built over
// the inventory numbers) passes the quick check; its backup used to be refused as damaged. The
// index is rebuilt in the restored library, which then passes the full check. When a second copy
// with a code already stored was let in, the index cannot be rebuilt: refused.
TEST_F(RestoreCheckTest, AnIndexThatNoLongerMatchesItsTableIsRebuiltInTheRestoredLibrary) {
  const auto misbuilt = [](Database& db) {
    StoreCopies(db, {u"-000001"_s, u"-000002"_s, u"-000003"_s});
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
    ASSERT_NE(IntegrityOf(db), u"ok"_s);
  };
  EXPECT_EQ(Restore(misbuilt, kResultDone), QStringList{kAcceptedText});
  {
    Database restored;
    restored.Open(DatabasePath(), false);
    EXPECT_EQ(IntegrityOf(restored), u"ok"_s);
    EXPECT_THROW(restored.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) "
                                        u"VALUES ('-000002', 100, 200)"_s),
                 DbException);
  }

  MakeLibrary(u"Aktuell"_s);
  EXPECT_EQ(Restore(
                [&misbuilt](Database& db) {
                  misbuilt(db);
                  db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES "
                                   u"('-000002', 100, 200)"_s);
                },
                kResultRestoreFailed),
            QStringList{kRefusedText});
  EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
}

// A backup is checked as the restore will check it: a copy of the library with an index that no
// longer matches its table is mended in the copy, one with a damaged title index is taken as the
// open mends it; one the restore would refuse is no backup.
TEST_F(RestoreCheckTest, ABackupCopyIsCheckedAsTheRestoreWillCheckIt) {
  const QString workingCopy = folder.File(ConfigRole::WorkingCopyFile);
  const QString library = StartDatabaseWith([](Database& db) {
    AddIndexedTitles(db);
    DamageSchema(db, TitleIndexDamageNamed("structure record zeroed"));
    StoreCopies(db, {u"-000001"_s, u"-000002"_s});
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
  });
  WriteBackupCopy(library, workingCopy);
  {
    Database copy;
    copy.Open(workingCopy, false);
    EXPECT_EQ(IntegrityOf(copy), u"ok"_s);
  }
  EXPECT_EQ(CheckRestoredDatabase(workingCopy), RestoreVerdict::Usable);

  {
    Database db;
    db.Open(library, false);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES "
                     u"('-000001', 100, 300)"_s);
  }
  try {
    WriteBackupCopy(library, workingCopy);
    ADD_FAILURE() << "a copy the restore refuses was taken";
  } catch (const DbException& error) {
    EXPECT_TRUE(error.IsDamage());
  }
  EXPECT_FALSE(QFileInfo::exists(workingCopy));
}

// Whether copies without a media code keep the unique index of media codes out is found at every
// open: after a restore in the running program the reopened library has its index again, and a
// mistyped code already stored is refused.
TEST_F(RestoreCheckTest, CopiesWithoutCodeAreCountedAfreshAtEveryOpen) {
  {
    Database db;
    db.Open(DatabasePath(), false);
    StoreCopies(db, {u"-000001"_s});
    DamageSchema(db,
                 {u"DROP INDEX InvsTab_MCode"_s, u"DROP TRIGGER InvsTab_MCode_required_insert"_s,
                  u"DROP TRIGGER InvsTab_MCode_required_update"_s,
                  u"INSERT INTO InvsTab (BookID, InvNumber) VALUES (100, 101)"_s});
  }
  ScriptedQuestions asked;
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_TRUE(g_bCopiesWithoutCode);
  CloseDatabase(false);

  // A backup that does not carry on the library's states may lack what the library holds: staff
  // read it in at the question, and the library it replaces is kept.
  asked.Answer(2);
  asked.Answer(1);
  EXPECT_EQ(RestoreBackup(BackupOf(StartDatabaseWith([](Database& db) {
              StoreCopies(db, {u"-000001"_s, u"-000002"_s});
            }))),
            kResultDone);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_TRUE(asked.Texts()[0].contains(u"enthält vielleicht eine andere Datenbank"_s));
  EXPECT_TRUE(asked.Texts()[1].startsWith(kAcceptedText));
  const QString kept = KeptAsideFiles::NameFor(DatabasePath(), KeptAsideFiles::Kind::Replaced);
  EXPECT_TRUE(asked.Texts()[1].contains(kept));
  EXPECT_EQ(InstitutionOf(kept), u"Aktuell"_s);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_FALSE(g_bCopiesWithoutCode);
  EXPECT_THROW(g_pDatabase->ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES "
                                          u"('-000002', 100, 200)"_s),
               DbException);
}

// The engine's table of the last keys handed out, tampered with: every new title failed ("kein
// Platz mehr frei", "database disk image is malformed", or a key already taken). The open mends
// it from the tables' largest keys, so the restore takes such a backup and every new title gets
// the next key.
TEST_F(RestoreCheckTest, TheLastKeysHandedOutAreMendedFromTheTablesLargestKeys) {
  struct Case {
    const char* name;
    QStringList statements;
  };
  const Case cases[] = {
      {"row of the titles removed", {u"DELETE FROM sqlite_sequence WHERE name='BooksTab'"_s}},
      {"number of the titles at the largest integer",
       {u"UPDATE sqlite_sequence SET seq=9223372036854775807 WHERE name='BooksTab'"_s}},
      {"number of the titles beyond the program's keys",
       {u"UPDATE sqlite_sequence SET seq=4294967296 WHERE name='BooksTab'"_s}},
      {"number of the titles a text",
       {u"UPDATE sqlite_sequence SET seq='zwanzig' WHERE name='BooksTab'"_s}},
      {"row of the titles twice", {u"INSERT INTO sqlite_sequence VALUES ('BooksTab', 5)"_s}},
      // Its pages freed too, so that the file passes the integrity check.
      {"schema row of the table removed",
       {u"UPDATE sqlite_master SET name='Weg', tbl_name='Weg', sql='CREATE TABLE Weg(name,seq)' "
        u"WHERE name='sqlite_sequence'"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFolderAnew();
    EXPECT_EQ(Restore(
                  [&c](Database& db) {
                    AddIndexedTitles(db);
                    DamageSchema(db, c.statements);
                    if (QString::fromUtf8(c.name).startsWith(u"schema row"_s))
                      db.ExecuteNative(u"DROP TABLE Weg"_s);
                    ASSERT_EQ(IntegrityOf(db), u"ok"_s);
                  },
                  kResultDone),
              QStringList{kAcceptedText});
    int32_t expected = kIndexedTitles + 1;
    StartTwice([&expected](Database& db) {
      EXPECT_EQ(StoreTitle(db, u"zauberberg neu"_s), expected);
      EXPECT_EQ(CountOf(db, u"SELECT seq FROM sqlite_sequence WHERE name='BooksTab'"_s), expected);
      ++expected;
    });
    EXPECT_TRUE(platform.messages().empty());
  }
}

// A restore killed while it expands a backup leaves a file of the library's size under a name
// of the working copy; the next restore or start removes it, but never one that a running
// program (of this library, also on another computer) is still writing.
TEST_F(RestoreCheckTest, WhatAKilledRestoreLeftGoesAtTheNextRestoreOrStart) {
  const QString workingCopy = folder.File(ConfigRole::WorkingCopyFile);
  // A program that writes the working copy and is killed at the test's word.
  const auto writer = [&workingCopy] {
    return std::make_unique<HoldingProcess>([&workingCopy](const HoldingProcess::Report& report) {
      auto* out = new WholeFileWriter(workingCopy); // kept until the program is killed
      report(out->Open() && out->Write(QByteArray(1 << 20, 'x')) ? "ja" : "nein");
    });
  };
  const QString backup = BackupOf(StartDatabaseWith([](Database&) {}));
  for (const char* next : {"restore", "start"}) {
    SCOPED_TRACE(next);
    const auto killed = writer();
    const auto running = writer();
    ASSERT_EQ(killed->Reported(), "ja");
    ASSERT_EQ(running->Reported(), "ja");
    ASSERT_EQ(WorkingCopyLeftovers().size(), 2);
    killed->Kill();
    if (QString::fromUtf8(next) == u"restore"_s) {
      ScriptedQuestions asked;
      asked.Answer(1);
      EXPECT_EQ(RestoreBackup(backup), kResultDone);
    } else {
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      CloseDatabase(true);
    }
    EXPECT_EQ(WorkingCopyLeftovers().size(), 1); // the running program's
    running->Kill();
    WholeFileWriter::RemoveLeftovers(workingCopy);
    EXPECT_TRUE(WorkingCopyLeftovers().isEmpty());
  }
}

// A page both in the free list and in a table (LendsTab's root listed as free): SQLite 3.40's
// full integrity check answers "ok", its quick check does not, and the restore took it; the
// first session that wrote enough overwrote the loans, and the next start wrote the hard-disk
// copy back over the restore and its work. The page accounting refuses it.
TEST_F(RestoreCheckTest, APageBothFreeAndInATableIsRefused) {
  const QString path = StartDatabaseWith([](Database& db) {
    // A free list with room on its trunk page.
    db.ExecuteNative(u"CREATE TABLE Scratch (x)"_s);
    db.ExecuteNative(u"INSERT INTO Scratch SELECT randomblob(3000) FROM "
                     u"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     u"20) SELECT i FROM n)"_s);
    db.ExecuteNative(u"DROP TABLE Scratch"_s);
  });
  ASSERT_TRUE(PageDamages::ListRootPageAsFree(path, u"LendsTab"_s));
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(RestoreBackup(BackupOf(path)), kResultRestoreFailed);
  EXPECT_EQ(asked.Texts(), QStringList{kRefusedText});
  EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
}

// A table whose stored statement lacks a column of the schema: the engine reads the records'
// values by their places in it, so the open's rebuild, copying by name, moved every later value
// one column (titles read as NULL) or lost the last column's values (every user's password), and
// a restore accepted such a backup. It is damage, never mended in place.
TEST_F(RestoreCheckTest, ATableWhoseStatementLacksAColumnIsRefused) {
  struct Case {
    const char* table;
    bool last; // the last column, else the second
  };
  for (const Case c : {Case{"BooksTab", false}, Case{"UsersTab", true}}) {
    SCOPED_TRACE(c.table);
    TableDef lacking = *FindSchemaTable(QString::fromUtf8(c.table));
    lacking.columns.erase(c.last ? lacking.columns.end() - 1 : lacking.columns.begin() + 1);
    EXPECT_EQ(Restore(
                  [&lacking](Database& db) {
                    db.ExecuteNative(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES ('Momo', "
                                     u"'momo')"_s);
                    DamageSchema(db, {u"UPDATE sqlite_master SET sql="_s +
                                      SqlLiterals::Quote(CreateTableSql(lacking)) +
                                      u" WHERE type='table' AND name='"_s + lacking.name + u'\''});
                  },
                  kResultRestoreFailed),
              QStringList{kRefusedText});
    EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
  }
}

// Values the program's 32-bit keys cannot hold, or the engine's table of last keys stored with
// another statement (every insert then failed in English), or a structure version this program
// does not know (the open ran the whole upgrade again): a backup holding one is damaged.
TEST_F(RestoreCheckTest, KeysSequencesAndStructureVersionsBeyondTheProgramsAreRefused) {
  struct Case {
    const char* name;
    QStringList statements;
  };
  const Case cases[] = {
      {"a title's key beyond 32 bits",
       {u"INSERT INTO BooksTab (BookID, Title) VALUES (4294967296, 'Momo')"_s}},
      {"sqlite_sequence with a column more",
       {u"UPDATE sqlite_master SET sql='CREATE TABLE sqlite_sequence(name,seq,extra)' WHERE "
        u"name='sqlite_sequence'"_s}},
      {"sqlite_sequence with its columns swapped",
       {u"UPDATE sqlite_master SET sql='CREATE TABLE sqlite_sequence(seq,name)' WHERE "
        u"name='sqlite_sequence'"_s}},
      {"structure version 0", {u"UPDATE InfoTab SET Version=0"_s}},
      {"structure version -1", {u"UPDATE InfoTab SET Version=-1"_s}},
      {"structure version a text", {u"UPDATE InfoTab SET Version='fünfzehn'"_s}},
      {"structure version 2^40", {u"UPDATE InfoTab SET Version=1099511627776"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Restore([&c](Database& db) { DamageSchema(db, c.statements); }, kResultRestoreFailed),
              QStringList{kRefusedText});
    EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
  }
}

// A backup of the current library whose structure version reads older (one flipped bit) was read
// in, and its first start upgraded it again: its codes and settings rewritten. One at version 14
// whose table lacks a column was read in, and the upgrade moved that table's values one column
// for good. The restore judges them as the open does: the first is read in with its version
// mended and its codes kept, the second refused.
TEST_F(RestoreCheckTest, ABackupOfTheCurrentLibraryUnderAnOlderVersionIsMendedOrRefused) {
  EXPECT_EQ(Restore(
                [](Database& db) {
                  StoreCopies(db, {u"A-0017"_s});
                  db.ExecuteNative(u"UPDATE InfoTab SET Version=7"_s);
                },
                kResultDone),
            QStringList{kAcceptedText});
  StartTwice([](Database& db) {
    EXPECT_EQ(CountOf(db, u"SELECT Version FROM InfoTab"_s), kStructureVersion);
    EXPECT_EQ(CountOf(db, u"SELECT count(*) FROM InvsTab WHERE MCode='A-0017'"_s), 1);
  });

  MakeLibrary(u"Aktuell"_s);
  TableDef lacking = *FindSchemaTable(u"BooksTab"_s);
  lacking.columns.erase(lacking.columns.begin() + 1);
  EXPECT_EQ(Restore(
                [&lacking](Database& db) {
                  db.ExecuteNative(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES ('Momo', "
                                   u"'momo')"_s);
                  db.ExecuteNative(u"UPDATE InfoTab SET Version=14"_s);
                  DamageSchema(db, {u"UPDATE sqlite_master SET sql="_s +
                                    SqlLiterals::Quote(CreateTableSql(lacking)) +
                                    u" WHERE type='table' AND name='BooksTab'"_s});
                },
                kResultRestoreFailed),
            QStringList{kRefusedText});
  EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
}

// A backup of a genuine version-12 library whose settings hold a value of another kind than its
// column's (the switch of foreign media codes holding the text 'x') was refused as damaged, though
// the program has always read the value as one of its column's kind; before that refusal, it was
// read in and its first close called the upgraded library damaged, and the next start wrote the
// library from before the restore back. The restore mends such a value to what the program reads,
// as it mends a derived one (the user-code counter), and the starts after the restore find
// nothing more.
TEST_F(RestoreCheckTest, AnOlderBackupIsJudgedAsTheCloseJudgesItUpgraded) {
  const struct {
    QString change;
    QString mended; // the value read back, once mended
    int64_t value;
  } cases[] = {
      {u"UPDATE ConfigTab SET Misc_AuxInvCode='x'"_s,
       u"SELECT Misc_AuxInvCode FROM ConfigTab WHERE typeof(Misc_AuxInvCode)='integer'"_s, 0},
      {u"UPDATE ConfigTab SET Misc_NextUserCode='x'"_s,
       u"SELECT Misc_NextUserCode FROM ConfigTab WHERE typeof(Misc_NextUserCode)='integer'"_s, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change.toStdString());
    MakeLibrary(u"Aktuell"_s);
    EXPECT_EQ(Restore(
                  [&c](Database& db) {
                    older_structure::MakeStructureOf(db, 12);
                    db.ExecuteNative(u"UPDATE InfoTab SET Version=12"_s);
                    db.ExecuteNative(c.change);
                  },
                  kResultDone),
              QStringList{kAcceptedText});
    for (const char* start : {"next start", "the start after it"}) {
      SCOPED_TRACE(start);
      ScriptedQuestions asked; // none: neither the open nor the close finds anything
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(CountOf(*g_pDatabase, u"SELECT Version FROM InfoTab"_s), kStructureVersion);
      EXPECT_EQ(CountOf(*g_pDatabase, c.mended), c.value);
      CloseDatabase(true);
    }
    EXPECT_NE(InstitutionOf(DatabasePath()), u"Aktuell"_s);
    EXPECT_NE(InstitutionOf(DatabasePath()), u"Festplattensicherung"_s);
  }
}

// A library that vacuums itself keeps maps of its pages, and the page accounting answered "whole"
// for any such file: with the loans' root page also on the free list both of SQLite's checks
// answer "ok", the restore took it, and the first large write overwrote the loans. The maps are
// counted: such a backup is refused, and a sound one is read in and serves.
TEST_F(RestoreCheckTest, ALibraryThatVacuumsItselfHasEveryPageAccountedFor) {
  const QString path = StartDatabaseWith([](Database&) {});
  PageDamages::MakeVacuumingItself(path);
  {
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(path)), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{kAcceptedText});
  }
  StartTwice([](Database& db) {
    EXPECT_EQ(CountOf(db, u"PRAGMA auto_vacuum"_s), 2);
    EXPECT_GT(StoreTitle(db, u"momo"_s), 0);
  });
  EXPECT_TRUE(platform.messages().empty());

  MakeLibrary(u"Aktuell"_s);
  ASSERT_TRUE(PageDamages::ListRootPageAsFree(path, u"LendsTab"_s));
  {
    Database db;
    db.Open(path, false);
    ASSERT_EQ(IntegrityOf(db), u"ok"_s);
  }
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(RestoreBackup(BackupOf(path)), kResultRestoreFailed);
  EXPECT_EQ(asked.Texts(), QStringList{kRefusedText});
  EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
}

// What a backup's file holds beyond its structure: a header whose format versions the engine does
// not write, pages of two tables exchanged (the settings row gone), and a title-index table whose
// key lost a letter in its stored statement (every search read its pages by other keys than
// they were written under, and the first change of a title met the repair text). The first two
// are refused in German; the title index, built from the titles alone, is built anew in the
// restored library, which serves from its first start.
TEST_F(RestoreCheckTest, WhatTheStructureOfABackupCannotShowIsJudged) {
  for (const auto& [offset, value] : {std::pair<int, uint8_t>{18, 3}, {19, 3}, {18, 0}}) {
    SCOPED_TRACE(offset * 100 + value);
    const QString path = StartDatabaseWith([](Database&) {});
    ASSERT_TRUE(PageDamages::SetHeaderByte(path, offset, value));
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(path)), kResultRestoreFailed);
    EXPECT_EQ(asked.Texts(), QStringList{kRefusedText});
    EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
  }
  {
    SCOPED_TRACE("settings page exchanged");
    const QString path = StartDatabaseWith([](Database&) {});
    ASSERT_TRUE(PageDamages::SwapPagesOfTables(path, u"ConfigTab"_s, u"sqlite_sequence"_s));
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(path)), kResultRestoreFailed);
    EXPECT_EQ(asked.Texts(), QStringList{kRefusedText});
    EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
  }
  SCOPED_TRACE("a title-index table's key");
  EXPECT_EQ(Restore(
                [](Database& db) {
                  AddIndexedTitles(db);
                  DamageSchema(db, {u"UPDATE sqlite_master SET sql=replace(sql, 'PRIMARY', "
                                    u"CAST(X'FF' AS TEXT) || 'RIMARY') WHERE "
                                    u"name='BooksTitleIndex_data'"_s});
                  ASSERT_EQ(IntegrityOf(db), u"ok"_s);
                },
                kResultDone),
            QStringList{kAcceptedText});
  StartTwice([](Database& db) {
    EXPECT_GT(StoreTitle(db, u"zauberberg neu"_s), 0);
    EXPECT_EQ(TitlesFound(db), CountOf(db, u"SELECT count(*) FROM BooksTab WHERE SearchTitle "
                                           u"GLOB 'zauberberg*'"_s));
  });
  EXPECT_TRUE(platform.messages().empty());
}

// A backup with a title at the largest key the program's 32-bit keys hold was read in, and from
// then on no title could be added ("die größte mögliche Nummer ... schon vergeben"). The restore
// says so in German and keeps the library; the open and a backup still take such a library, whose
// new rows alone are refused.
TEST_F(RestoreCheckTest, ABackupWhoseKeysAreUsedUpIsRefusedInGerman) {
  EXPECT_EQ(Restore(
                [](Database& db) {
                  db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES "
                                   u"(2147483647, 'Ende', 'ende')"_s);
                },
                kResultRestoreFailed),
            QStringList{u"Die gewählte Sicherung kann nicht eingelesen werden: In ihr ist die "
                        u"größte mögliche Nummer eines Eintrags (2147483647) schon vergeben, so "
                        u"dass keine neuen Einträge mehr angelegt werden könnten. Bitte wählen Sie "
                        u"eine andere Sicherung. Die aktuelle Datenbank bleibt unverändert."_s});
  EXPECT_EQ(InstitutionOf(DatabasePath()), u"Aktuell"_s);
  const QString workingCopy = folder.File(ConfigRole::WorkingCopyFile);
  WriteBackupCopy(StartDatabaseWith([](Database& db) {
                    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES "
                                     u"(2147483647, 'Ende', 'ende')"_s);
                  }),
                  workingCopy);
  EXPECT_TRUE(QFileInfo::exists(workingCopy));
}

// The restore's trial runs the open's steps in the open's order: a backup whose title index is
// to be rebuilt while a row of its triggers names one in other letter case was refused (the
// rebuild's DROP missed the row, as the names were aligned only after it), though the open mends
// it. It is read in, and its library serves from its first start.
TEST_F(RestoreCheckTest, ABackupTheOpenMendsIsReadIn) {
  const QStringList texts = Restore(
      [](Database& db) {
        AddIndexedTitles(db);
        DamageSchema(db, {u"DELETE FROM BooksTitleIndex_docsize WHERE id=3"_s,
                          u"UPDATE sqlite_master SET name='booksTab_TitleIndexInsert' "
                          u"WHERE name='BooksTab_TitleIndexInsert'"_s});
        ASSERT_EQ(IntegrityOf(db), u"ok"_s);
      },
      kResultDone);
  EXPECT_EQ(texts, QStringList{kAcceptedText});
  StartTwice([](Database& db) {
    const QString stored = u"SELECT count(*) FROM BooksTab WHERE SearchTitle GLOB 'zauberberg*'"_s;
    EXPECT_EQ(TitlesFound(db), CountOf(db, stored));
    EXPECT_GT(StoreTitle(db, u"zauberberg neu"_s), 0);
    EXPECT_EQ(TitlesFound(db), CountOf(db, stored));
  });
  EXPECT_TRUE(platform.messages().empty());
}

// A restore killed while it checked the backup left the working copy, the library's size, with
// its journal; the next start removes it, unless another program holds the library (its backup,
// restore or merge may be using the copy).
TEST_F(RestoreCheckTest, AWorkingCopyAKilledRestoreLeftGoesAtTheNextStart) {
  const QString workingCopy = folder.File(ConfigRole::WorkingCopyFile);
  const QString converted = ConvertedCopyPath();
  const auto leave = [&] {
    for (const QString& path : {workingCopy, converted, JournalPath(workingCopy)})
      ASSERT_TRUE(QFile::copy(StartDatabaseWith([](Database&) {}), path));
  };
  leave();
  {
    SCOPED_TRACE("another program holds the library");
    DatabaseLockFile other(DatabasePath());
    ASSERT_TRUE(other.Acquire(u"anderer"_s));
    ASSERT_EQ(OpenDatabase(), kResultDone);
    DeleteTableObjects();
    EXPECT_TRUE(QFileInfo::exists(workingCopy));
    EXPECT_TRUE(QFileInfo::exists(JournalPath(workingCopy)));
    other.Release();
  }
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  CloseDatabase(true);
  for (const QString& path : {workingCopy, converted, JournalPath(workingCopy)})
    EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

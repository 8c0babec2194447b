#include "support/FailingSqliteWrites.h"
#include "support/Fixtures.h"
#include "support/IndexDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/backup/BackupCore.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Books.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A library changed outside the program, started on as the program starts.
class OpenDamageTest : public StartedLibraryTest {
protected:
  // The start database with change made to it, as the library in the database folder.
  void InstallLibrary(const std::function<void(Database&)>& change) {
    ASSERT_TRUE(QFile::copy(StartDatabaseWith(change), DatabasePath()));
  }

  // The daily work on the open library: a new title stored as the title dialog stores it, then
  // found by the public search; nothing is said.
  void ExpectTitlesServed() {
    Books books(g_pDatabase);
    EXPECT_TRUE(AtomicWrite::Run(*g_pDatabase, [&books] {
      if (!books.AddNew()) return false;
      books.SetTitle(u"Der Zauberberg"_s);
      books.SetSearchTitle(u"zauberberg"_s);
      return books.Update();
    }));
    EXPECT_EQ(TitlesFound(*g_pDatabase), 1);
    EXPECT_TRUE(platform.messages().empty());
  }

  // A number the start database holds.
  int64_t Count(const QString& sql) {
    Database db;
    db.Open(StartDatabaseWith([](Database&) {}), false);
    Statement statement(db, sql, Statement::Dialect::Native);
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  }

  static QString Text(Database& db, const QString& sql) {
    Statement statement(db, sql, Statement::Dialect::Native);
    return statement.Step() ? statement.ColumnText(0) : QString();
  }
};

const QString kLoosenedTitle =
    u"UPDATE sqlite_master SET sql=replace(sql, ' CHECK(length(\"Title\") <= 255)', '') "
    u"WHERE name='BooksTab'"_s;

} // namespace

// A new school's library has no titles; its title index lost the table of its terms. A read
// through the index does not need that table, but the first title does: it failed with "SQL
// logic error". The open finds the table missing and rebuilds the index.
TEST_F(OpenDamageTest, ALibraryWithoutTitlesWhoseIndexLostItsTermTableGetsItBack) {
  InstallLibrary([](Database& db) { db.ExecuteNative(u"DROP TABLE BooksTitleIndex_idx"_s); });
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ExpectTitlesServed();
}

// Objects the file stores under the names of the open's own working objects (the table a rebuild
// fills, the title index's tables) once made every start end with the engine's text. The open
// works beside them, or drops what stands in the title index's way; the file's own table keeps
// its rows.
TEST_F(OpenDamageTest, ObjectsUnderTheOpensWorkingNamesDoNotLockTheLibraryOut) {
  const struct {
    const char* name;
    QStringList statements;
    // The file's own table under a working name, and its rows.
    QString ownTable;
    int64_t ownRows;
  } cases[] = {
      {"table under the rebuild's working name, the titles' table to be rebuilt",
       {u"CREATE TABLE BooksTab_conformed (Note TEXT)"_s,
        u"INSERT INTO BooksTab_conformed VALUES ('eigene Zeile')"_s, kLoosenedTitle},
       u"BooksTab_conformed"_s,
       1},
      // The engine's table of the last keys handed out is made again by a table made for that.
      {"table under the sequence probe's name, the sequence table gone",
       {u"UPDATE sqlite_master SET name='TavikSequenceProbe', tbl_name='TavikSequenceProbe', "
        u"sql='CREATE TABLE TavikSequenceProbe(name,seq)' WHERE name='sqlite_sequence'"_s},
       u"TavikSequenceProbe"_s,
       Count(u"SELECT count(*) FROM sqlite_sequence"_s)},
      {"view under the name of an earlier index table, the index to be rebuilt",
       {u"CREATE VIEW BooksTitleIndex_content AS SELECT 1 AS x"_s,
        u"DROP TRIGGER BooksTab_TitleIndexUpdate"_s},
       {},
       0},
      {"view under the name of the index's page table, the index gone",
       {u"DROP TABLE BooksTitleIndex"_s, u"CREATE VIEW BooksTitleIndex_data AS SELECT 1 AS x"_s},
       {},
       0},
      {"view under the index's own name, the index gone",
       {u"DROP TABLE BooksTitleIndex"_s, u"CREATE VIEW BooksTitleIndex AS SELECT 1 AS x"_s},
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteTableObjects();
    QFile::remove(DatabasePath());
    InstallLibrary([&c](Database& db) {
      DamageSchema(db, c.statements);
      ASSERT_EQ(IntegrityOf(db), u"ok"_s);
    });
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(Text(*g_pDatabase, u"SELECT sql FROM sqlite_master WHERE name='BooksTab'"_s),
              CreateTableSql(*FindSchemaTable(u"BooksTab"_s)));
    ExpectTitlesServed();
    if (!c.ownTable.isEmpty()) {
      EXPECT_EQ(Text(*g_pDatabase, u"SELECT count(*) FROM "_s + c.ownTable),
                QString::number(c.ownRows));
    }
  }
}

// A length rule lost from a table's statement let a longer title in. Rebuilding the table by its
// rules would refuse it: every start ended with "Der Text im Feld 'Title' ist zu lang", which
// staff cannot act on. It is damage: the hard-disk copy takes the library's place (the damaged
// file kept aside), or without one staff read in German what is wrong, and the file stays as it
// was; a backup of it is refused.
TEST_F(OpenDamageTest, ValuesALostRuleLetInAreDamageNeverMendedInPlace) {
  const auto longTitle = [](Database& db) {
    DamageSchema(db, {kLoosenedTitle});
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, printf('%.300c', 'x'))"_s);
  };
  {
    SCOPED_TRACE("with a hard-disk copy");
    ASSERT_TRUE(QFile::copy(StartDatabaseWith([](Database&) {}), HardDiskCopyPath()));
    InstallLibrary(longTitle);
    const QByteArray damaged = FileSha256(DatabasePath());
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    ASSERT_EQ(asked.Texts().size(), 1);
    EXPECT_TRUE(asked.Texts()[0].contains(u"Die Festplattensicherung wurde zurückgeschrieben."_s));
    EXPECT_EQ(Text(*g_pDatabase, u"SELECT count(*) FROM BooksTab"_s), u"0"_s);
    EXPECT_EQ(FileSha256(DatabaseFolderFile(ConfigRole::SetAsideFile)), damaged);
    EXPECT_TRUE(platform.messages().empty());
    DeleteTableObjects();
  }
  {
    SCOPED_TRACE("without a hard-disk copy");
    for (const ConfigRole role :
         {ConfigRole::DatabaseFile, ConfigRole::HardDiskCopyFile, ConfigRole::SetAsideFile})
      QFile::remove(DatabaseFolderFile(role));
    InstallLibrary(longTitle);
    const QByteArray damaged = FileSha256(DatabasePath());
    ScriptedQuestions asked;
    asked.Answer(1); // no backup is read
    platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString& text = platform.messages()[0].text;
    EXPECT_TRUE(text.startsWith(u"Die Datenbank ist beschädigt: Die Tabelle 'BooksTab' enthält "
                                u"Werte, die die Regeln ihrer Felder verletzen"_s))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"Bitte kürzen Sie ihn"_s));
    EXPECT_EQ(asked.Texts(), QStringList{u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie "
                                         u"eine gesicherte Datenbank einlesen ?"_s});
    EXPECT_EQ(FileSha256(DatabasePath()), damaged);
  }
  {
    SCOPED_TRACE("its backup");
    ASSERT_TRUE(QFile::copy(StartDatabaseWith([](Database&) {}), HardDiskCopyPath()));
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(RestoreBackup(BackupOf(StartDatabaseWith(longTitle))), kResultRestoreFailed);
    EXPECT_EQ(asked.Texts(), QStringList{u"Die gewählte Sicherung ist beschädigt und kann nicht "
                                         u"eingelesen werden. Die aktuelle Datenbank bleibt "
                                         u"unverändert."_s});
  }
}

// A folder under the name the engine keeps the journal under made every start fail with "disk
// I/O error" and the question to read a backup over a library that is whole. It is named, and
// the library stays as it is.
TEST_F(OpenDamageTest, AFolderUnderTheJournalsNameIsSaid) {
  InstallLibrary([](Database&) {});
  const QByteArray library = FileSha256(DatabasePath());
  const QString journal = DatabasePath() + u"-journal"_s;
  ASSERT_TRUE(QDir().mkpath(journal));
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  EXPECT_EQ(asked.Texts(),
            QStringList{u"Neben der Datenbank '"_s + DatabasePath() +
                        u"' liegt ein Ordner namens '"_s + journal +
                        u"'. Unter diesem Namen legt die Datenbank das Protokoll ihrer Änderungen "
                        u"an; solange der Ordner dort liegt, kann TAVIK sie nicht öffnen. Bitte "
                        u"lassen Sie den Ordner entfernen oder umbenennen."_s});
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_EQ(FileSha256(DatabasePath()), library);
  EXPECT_TRUE(QFileInfo(journal).isDir());
}

// A full disk when the open mends what it found (an index built anew from its table): the open
// used to show the engine's sentence about a change not saved and then offer to read a backup
// over the library. It says that the disk is full, and the library stays as it is.
TEST_F(OpenDamageTest, AFullDiskAtTheOpensMendIsSaidWithoutOfferingABackup) {
  FailingSqliteWrites full;
  InstallLibrary([](Database& db) {
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000001', 1, 11), "
                     u"('-000002', 1, 12)"_s);
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
  });
  const QByteArray library = FileSha256(DatabasePath());
  full.Arm(DatabasePath(), 0);
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  EXPECT_EQ(asked.Texts(), QStringList{u"Die Datenbank konnte nicht geöffnet werden, weil auf dem "
                                       u"Laufwerk von '"_s +
                                       folder.Dir().path() +
                                       u"' kein Platz mehr frei ist. Sie bleibt unverändert. "
                                       u"Bitte schaffen Sie dort Platz. Starten Sie TAVIK danach "
                                       u"neu."_s});
  EXPECT_TRUE(platform.messages().empty());
  full.Disarm();
  EXPECT_EQ(FileSha256(DatabasePath()), library);
}

// A library whose references were never judged (one an earlier version upgraded, keeping the rows
// whose relation the old file broke, or one of the Windows program) is no damaged library: its
// references that lead nowhere are emptied at its first open, the rows kept and named; from then
// on such a reference is the library's damage, and the hard-disk copy takes its place.
TEST_F(OpenDamageTest, ReferencesThatLeadNowhereAreEmptiedOnceThenDamage) {
  const auto lendMissingCopy = [](Database& db) {
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    db.ExecuteNative(u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (7, 70, 'Ott')"_s);
    db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode=71"_s);
    db.ExecuteNative(u"INSERT INTO LendsTab (LendID, UserID, InvID) VALUES (1, 7, 99)"_s);
  };
  InstallLibrary([&](Database& db) {
    lendMissingCopy(db);
    db.ExecuteNative(u"PRAGMA user_version=0"_s);
  });
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(),
            QStringList{u"Die Datenbank wurde beim Öffnen geprüft.\n\nDie folgenden Datensätze "
                        u"verwiesen auf Einträge, die es in der Datenbank nicht gibt. Sie wurden "
                        u"übernommen, ihr Verweis auf den fehlenden Eintrag wurde entfernt; sie "
                        u"können gelöscht werden:\nAusleihen: 1 Datensatz ohne seinen Eintrag in "
                        u"der Tabelle Exemplare"_s});
  EXPECT_EQ(Text(*g_pDatabase, u"SELECT coalesce(InvID, 'leer') || '/' || UserID FROM LendsTab"_s),
            u"leer/7"_s);
  // Emptied once: the close and the next start say nothing more.
  CloseDatabase(true);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts().size(), 1);
  DeleteTableObjects();

  // Judged whole once, the same reference is damage: the copy the close made comes back.
  {
    Database db;
    db.Open(DatabasePath(), false);
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    db.ExecuteNative(u"UPDATE LendsTab SET InvID=99"_s);
  }
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_TRUE(asked.Texts().back().startsWith(u"Beachten Sie bitte: Die Datenbank konnte nicht "
                                              u"normal geöffnet werden."_s));
  EXPECT_EQ(Text(*g_pDatabase, u"SELECT coalesce(InvID, 'leer') FROM LendsTab"_s), u"leer"_s);
}

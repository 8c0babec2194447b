#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/IndexDamages.h"
#include "support/LibraryFileChecks.h"
#include "support/LibraryNotices.h"
#include "support/LibraryWithCopy.h"
#include "support/OlderStructures.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "data/tables/Users.h"
#include "services/QuickEntry.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// A new user stored as the users dialog stores one, taking the next code from the counter.
bool AddUser(const QString& surname, const QString& name) {
  Users user(g_pDatabase);
  if (!user.AddNew()) return false;
  user.SetSurname(surname);
  user.SetName(name);
  user.SetStatus(1);
  return user.Update();
}

int64_t CountIn(const QString& path, const QString& sql) {
  return PageDamages::NumberOf(path, sql);
}

// The start database as the library in use and as its hard-disk copy from the close before: the
// judgement of the file at the open and at the close, read from the disk.
class LibraryJudgementTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Start)));
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    m_elements = CountIn(HardDiskCopyPath(), u"SELECT count(*) FROM ElementsTab NOT INDEXED"_s);
    ASSERT_GT(m_elements, 0);
  }

  // Layout elements lost on the disk: the quick check passes, the full check names only the
  // table's index, which holds the rows it lost.
  void LoseLayoutElements() {
    ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0);
    Database db;
    db.Open(DatabasePath(), false);
    ASSERT_EQ(IntegrityOf(db).left(27), u"wrong # of entries in index"_s);
    Statement quick(db, u"PRAGMA quick_check"_s, Statement::Dialect::Native);
    ASSERT_TRUE(quick.Step());
    ASSERT_EQ(quick.ColumnText(0), u"ok"_s);
  }

  // Two copies, and the unique index of media codes built over their inventory numbers: only the
  // full check sees it, and it lets a media code already stored in a second time.
  static void BuildMediaCodeIndexOverInventoryNumbers(Database& db) {
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000001', 1, 11), "
                     u"('-000002', 1, 12)"_s);
    db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextMCode=3"_s);
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
  }

  // Staff's own library in use and as its hard-disk copy, the one in use then changed.
  void InstallOwnLibrary(const std::function<void(Database&)>& change);

  // What the next write-back of the test says: the damaged files are kept, numbered.
  QString NextWriteBackNotice() {
    return CopyWrittenBack(NumberedAside(folder.File(ConfigRole::SetAsideFile), ++m_writeBacks));
  }

  int64_t m_elements = 0;
  int m_writeBacks = 0;
};

} // namespace

// The close took an index with more entries than its table for index damage: REINDEX made the
// index agree with the emptied table and the sound hard-disk copy was overwritten, the layout
// elements gone for good. The open now finds the loss before staff work and writes the copy back;
// no later close loses a row.
TEST_F(LibraryJudgementTest, ATableThatLostRowsIsNeverMendedByRebuildingItsIndexes) {
  LoseLayoutElements();
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
  CloseDatabase(true);
  for (const QString& path : {DatabasePath(), HardDiskCopyPath()})
    EXPECT_EQ(CountIn(path, u"SELECT count(*) FROM ElementsTab NOT INDEXED"_s), m_elements)
        << path.toStdString();
}

// The close judged the pages its own connection held in its cache, then copied the file from the
// disk after the quick check alone: damage on the disk went into the hard-disk copy unseen. The
// close now judges the file as the disk holds it and keeps the copy.
TEST_F(LibraryJudgementTest, TheCloseJudgesTheFileAsTheDiskHoldsItNotItsCachedPages) {
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }
  // Every page of the table in the connection's cache.
  ASSERT_EQ(
      Statement(*g_pDatabase, u"SELECT count(*) FROM ElementsTab"_s, Statement::Dialect::Native)
          .Step(),
      true);
  const QByteArray goodCopy = BytesOf(HardDiskCopyPath());
  LoseLayoutElements();
  ScriptedQuestions asked;
  asked.Answer(1);
  CloseDatabase(true);
  EXPECT_EQ(asked.Texts(), QStringList{kWriteBackPromised});
  EXPECT_EQ(BytesOf(HardDiskCopyPath()), goodCopy);
}

// Damage that only the full check sees (an index whose pages no longer match its table) went
// through the open: each loan then failed with the engine's "database disk image is malformed".
// The open mends it before staff work, without a word, as it is built from the table alone.
TEST_F(LibraryJudgementTest, TheOpenMendsDamageOnlyTheFullCheckSeesBeforeStaffWork) {
  {
    Database db;
    db.Open(DatabasePath(), false);
    BuildMediaCodeIndexOverInventoryNumbers(db);
    ASSERT_NE(IntegrityOf(db), u"ok"_s);
  }
  ScriptedQuestions asked; // none
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(IntegrityOf(*g_pDatabase), u"ok"_s);
  EXPECT_THROW(g_pDatabase->ExecuteNative(
                   u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000002', 1, 20)"_s),
               DbException);
}

// A structure version this program does not know in the library in use: the open ran the whole
// upgrade again and reset staff's default layouts. It is damage: the hard-disk copy takes the
// file's place.
TEST_F(LibraryJudgementTest, AStructureVersionOutOfRangeIsDamageNotAnOldLibrary) {
  for (const QString& version : {u"0"_s, u"-1"_s, u"'fünfzehn'"_s, u"1099511627776"_s}) {
    SCOPED_TRACE(version.toStdString());
    {
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Version="_s + version);
    }
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
    EXPECT_EQ(g_pInfoSet->m_Version, kStructureVersion);
    DeleteTableObjects();
  }
}

// A library and its copy both damaged (a second copy under a media code already stored, which the
// damaged unique index let in, and the copy refreshed with it): the close promised a write-back,
// and every start wrote back the same damage, a day's work lost at each. The close promises
// nothing without a sound copy; the start keeps both files aside under names that say so, tells
// staff to read a backup naming them, and never installs anything in their place.
TEST_F(LibraryJudgementTest, ALibraryAndCopyBothDamagedAreKeptAsideAndNeverWrittenBack) {
  {
    Database db;
    db.Open(DatabasePath(), false);
    BuildMediaCodeIndexOverInventoryNumbers(db);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000002', 1, 20)"_s);
  }
  ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
  const QByteArray damaged = BytesOf(DatabasePath());
  {
    // The open cannot mend it and has no sound copy to put in its place.
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
    const QStringList kept = {DatabasePath() + u".beschaedigt"_s,
                              HardDiskCopyPath() + u".beschaedigt"_s};
    EXPECT_EQ(asked.Texts(), QStringList{DamagedFilesAside::Question(kept)});
    for (const QString& path : kept)
      EXPECT_EQ(BytesOf(path), damaged) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(DatabasePath()));
    EXPECT_FALSE(QFileInfo::exists(HardDiskCopyPath()));
  }
  // The next start asks again and installs no demo database in their place.
  ScriptedQuestions asked;
  asked.Answer(1);
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  EXPECT_EQ(asked.Texts().size(), 1);
  EXPECT_TRUE(asked.Texts().value(0).contains(u".beschaedigt"_s));
  EXPECT_FALSE(QFileInfo::exists(DatabasePath()));
}

// The close that finds the library damaged promises a write-back only with a sound hard-disk
// copy: without one, every close promised it and nothing happened.
TEST_F(LibraryJudgementTest, NoWriteBackIsPromisedWithoutASoundCopy) {
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }
  ASSERT_TRUE(QFile::remove(HardDiskCopyPath()));
  LoseLayoutElements();
  ScriptedQuestions asked;
  asked.Answer(1);
  CloseDatabase(true);
  EXPECT_EQ(asked.Texts(), QStringList{kReadABackup});
  EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
  EXPECT_FALSE(QFileInfo::exists(HardDiskCopyPath()));
}

// A damaged library without a hard-disk copy ended every start with "Die Datenbank konnte nicht
// geöffnet werden. Möchten Sie eine gesicherte Datenbank einlesen ?" alone: staff never learned
// why, nor that the library was left as it was. The refusal names the damaged file and why no
// copy took its place, before the offer to read a backup; the file stays as it is.
TEST_F(LibraryJudgementTest, ADamagedLibraryRefusedAtTheOpenNamesItsReason) {
  LoseLayoutElements();
  ASSERT_TRUE(QFile::remove(HardDiskCopyPath()));
  const QByteArray damaged = BytesOf(DatabasePath());
  ScriptedQuestions asked;
  asked.Answer(1); // no backup is read
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            u"Die Datenbank '"_s + DatabasePath() +
                u"' ist beschädigt, und es gibt keine Festplattensicherung, die an ihre Stelle "
                u"treten könnte. Die Datenbank bleibt, wie sie ist."_s);
  EXPECT_EQ(asked.Texts(), QStringList{u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie "
                                       u"eine gesicherte Datenbank einlesen ?"_s});
  EXPECT_EQ(BytesOf(DatabasePath()), damaged);
}

namespace {

// Staff's own library on the start database: copies and a user with codes of their own, a loan, a
// layout of another subtype, the settings' own search list and default medium, inventory numbers
// off.
void MakeOwnLibrary(Database& db) {
  db.ExecuteNative(u"INSERT INTO BooksTab (BookID, MediumID, Title, SearchTitle) VALUES (1, 1, "
                   u"'Momo', 'momo')"_s);
  db.ExecuteNative(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (1, 'A-0017', "
                   u"1, 17), (2, 'A-0018', 1, 18)"_s);
  db.ExecuteNative(
      u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status) VALUES (1, 4711, 'Quast', 1)"_s);
  db.ExecuteNative(u"INSERT INTO LendsTab (LendID, InvID, UserID, Lent, \"Return\") VALUES (1, 2, "
                   u"1, 46000, 46014)"_s);
  db.ExecuteNative(u"UPDATE LayoutsTab SET SubtypeID=2 WHERE LayoutID=1"_s);
  db.ExecuteNative(u"UPDATE ConfigTab SET List_SearchRes='3s200,', Misc_StdMediumID=2, "
                   u"Inv_InvNumber=0, Misc_NextUserCode=4712"_s);
}

// What an upgrade rewrites of that library: codes, subtypes, settings, the yes/no texts.
QString WhatAnUpgradeRewrites(Database& db) {
  Statement read(db,
                 u"SELECT (SELECT group_concat(MCode) FROM InvsTab) || ' ' || (SELECT "
                 u"group_concat(UserCode) FROM UsersTab) || ' ' || (SELECT SubtypeID FROM "
                 u"LayoutsTab WHERE LayoutID=1) || ' ' || List_SearchRes || ' ' || "
                 u"Misc_StdMediumID || ' ' || Inv_InvNumber || ' ' || (SELECT count(*) FROM "
                 u"TextTab WHERE TypeID=36) FROM ConfigTab"_s,
                 Statement::Dialect::Native);
  return read.Step() ? read.ColumnText(0) : QString();
}

void Change(const QString& path, const std::function<void(Database&)>& change) {
  Database db;
  db.Open(path, false);
  change(db);
}

void LibraryJudgementTest::InstallOwnLibrary(const std::function<void(Database&)>& change) {
  DeleteTableObjects();
  ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Start)));
  Change(DatabasePath(), MakeOwnLibrary);
  ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
  // A library made anew holds no record of an earlier library's copy.
  CopyRecord::Forget(HardDiskCopyPath());
  Change(DatabasePath(), change);
}

} // namespace

// One flipped bit of the structure version (15 read as 7, 11, 13 or 14) made the open take the
// library for an older one and upgrade it again: every copy's media code became its number, every
// user's code the user's, the yes/no texts doubled, settings and layouts reset. The version is
// believed only over the tables of that version: the current library's version is mended, without
// a word, and nothing is rewritten, whatever older version it reads.
TEST_F(LibraryJudgementTest, ACurrentLibraryUnderAnOlderVersionIsMendedNeverUpgraded) {
  for (int32_t version = 1; version < kStructureVersion; ++version) {
    SCOPED_TRACE(version);
    QString before;
    InstallOwnLibrary([&](Database& db) {
      before = WhatAnUpgradeRewrites(db);
      db.ExecuteNative(u"UPDATE InfoTab SET Version="_s + QString::number(version));
    });
    {
      ScriptedQuestions asked; // none
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    }
    EXPECT_EQ(WhatAnUpgradeRewrites(*g_pDatabase), before);
    EXPECT_EQ(g_pInfoSet->m_Version, kStructureVersion);
    EXPECT_TRUE(platform.messages().empty());
    DeleteTableObjects();
  }
}

// At version 14 a table whose stored statement lacks a column (the engine reads the records'
// values in other columns) went through the upgrade, whose rebuild by name moved the values of the
// loans one column for good (each loan's day of lending gone, its due day the day it was lent,
// its extensions the due day); at version 15 the same was refused. Whether the other tables are
// those of version 14 or of the current library, it is damage: the hard-disk copy takes its place.
TEST_F(LibraryJudgementTest, ATableLackingAColumnUnderAnOlderVersionIsDamageNeverShifted) {
  TableDef lacking = *FindSchemaTable(u"LendsTab"_s);
  lacking.columns.erase(lacking.columns.begin() + 3);
  for (const bool version14Tables : {false, true}) {
    SCOPED_TRACE(version14Tables ? "the tables of version 14" : "the current tables");
    InstallOwnLibrary([&](Database& db) {
      if (version14Tables) db.ExecuteNative(u"ALTER TABLE ConfigTab DROP COLUMN List_SearchRes"_s);
      db.ExecuteNative(u"UPDATE InfoTab SET Version=14"_s);
      DamageSchema(db, {u"UPDATE sqlite_master SET sql="_s +
                        SqlLiterals::Quote(CreateTableSql(lacking)) +
                        u" WHERE type='table' AND name='LendsTab'"_s});
    });
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
    Statement loan(*g_pDatabase,
                   u"SELECT Lent, \"Return\", Extensions FROM LendsTab WHERE LendID=1"_s,
                   Statement::Dialect::Native);
    ASSERT_TRUE(loan.Step());
    EXPECT_EQ(loan.ColumnInt64(0), 46000);
    EXPECT_EQ(loan.ColumnInt64(1), 46014);
    EXPECT_TRUE(loan.IsNull(2));
  }
}

// Pages of two tables of one page each exchanged pass every check of the file's structure: the
// settings row gone (every new user, loan and return failed, and the hard-disk copy took the loss
// at the close), an empty table's page in the information table's place (every start ended with
// "Fehler 1 in UpdateDB()"), the keywords' or the addresses' rows lost so that the rows that refer
// to them lead nowhere. The one-row tables and the relations are judged: the hard-disk copy takes
// the library's place.
TEST_F(LibraryJudgementTest, PagesOfTwoTablesExchangedAreDamage) {
  const std::pair<const char*, const char*> swaps[] = {
      {"ConfigTab", "sqlite_sequence"},
      {"HelpTab", "InfoTab"},
      {"KeywordsTab", "LocationsTab"},
      {"AddressTab", "MediaTab"},
  };
  const QByteArray demo = BundledDatabase(BundledKind::Demo);
  for (const auto& [first, second] : swaps) {
    SCOPED_TRACE(std::string(first) + " and " + second);
    DeleteTableObjects();
    ASSERT_TRUE(WriteBytes(DatabasePath(), demo));
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    ASSERT_TRUE(PageDamages::SwapPagesOfTables(DatabasePath(), QString::fromUtf8(first),
                                               QString::fromUtf8(second)));
    ASSERT_EQ(FullCheckOf(DatabasePath()), u"ok"_s);
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
    for (const QString& table : {u"ConfigTab"_s, u"InfoTab"_s, u"KeywordsTab"_s})
      EXPECT_EQ(CountIn(DatabasePath(), u"SELECT count(*) FROM "_s + table),
                CountIn(HardDiskCopyPath(), u"SELECT count(*) FROM "_s + table))
          << table.toStdString();
  }
}

// Errors the engine reports as something else ended every open with advice that did not fit while
// a sound copy waited: a header whose write version the engine does not know ("schreibgeschützt
// ... Schreibrechte einrichten"), a table's rule naming an unknown function, an index of the
// program's own made partial (its entries then no longer match its table, and no count through
// it can be planned). Each is the library's damage: the hard-disk copy takes its place.
TEST_F(LibraryJudgementTest, EngineErrorsThatComeFromTheFileAreDamage) {
  const struct {
    const char* name;
    int headerByte;
    uint8_t value;
    QString statement;
  } cases[] = {
      {"header write version 3", 18, 3, {}},
      {"header read version 3", 19, 3, {}},
      {"header write version 0", 18, 0, {}},
      {"a rule naming an unknown function", 0, 0,
       u"UPDATE sqlite_master SET sql=replace(sql, 'CHECK(length(\"Title\") <= 255)', "
       u"'CHECK(unbekannt(\"Title\"))') WHERE name='BooksTab'"_s},
      {"the media-code index made partial", 0, 0,
       u"UPDATE sqlite_master SET sql=sql || ' WHERE \"MCode\" > ''A-0017''' WHERE "
       u"name='InvsTab_MCode'"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallOwnLibrary([&c](Database& db) {
      if (!c.statement.isEmpty()) DamageSchema(db, {c.statement});
    });
    if (c.statement.isEmpty())
      ASSERT_TRUE(PageDamages::SetHeaderByte(DatabasePath(), c.headerByte, c.value));
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
    EXPECT_TRUE(platform.messages().empty());
  }
}

// The counts of "more entries in an index than in its table" were planned on the table's smallest
// index, whatever index they named: an entry too many for a row the table holds counted as whole,
// and the open rebuilt the index over it without a word. Each count reads the index it judges:
// with an entry too many, for a row the table holds or one it lost, the table may have lost rows,
// and the hard-disk copy takes the library's place.
TEST_F(LibraryJudgementTest, AnIndexWithAnEntryTooManyIsNeverRebuiltOverItsTable) {
  for (const int64_t rowid : {int64_t(1), int64_t(3)}) {
    SCOPED_TRACE(rowid == 1 ? "a second entry of a row" : "an entry of a row the table lacks");
    InstallOwnLibrary([rowid](Database& db) {
      AddIndexEntry(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"A-0099"_s, rowid);
      ASSERT_EQ(IntegrityOf(db), u"wrong # of entries in index InvsTab_MCode"_s);
    });
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{NextWriteBackNotice()});
  }
}

// The user-code counter decides the start's lowering of every user code (once it is beyond the
// five-digit codes) and every new user's code. One flipped bit of the counter (4712 read as
// 1,053,288, or as a negative number) lowered every code of a library whose codes were all of four
// digits, and no card matched any more; a counter at or below the largest code (a power loss on a
// disk that reorders writes, an import) refused every new user at every start as a code already
// handed out. Whatever the counter holds that the codes do not allow, the open derives it from the
// codes, as the upgrade derives it, and says so; the codes stay and a new user takes the next code.
TEST_F(LibraryJudgementTest, AUserCodeCounterTheCodesDoNotAllowIsMendedFromTheCodesAndSaid) {
  struct Case {
    QString stored; // as SQL
    QString shown;  // as staff read it
  };
  const std::vector<Case> cases{
      {u"4712 | (1 << 20)"_s, u"1053288"_s},      // beyond every code
      {u"4712 - 2147483648"_s, u"-2147478936"_s}, // the sign flipped
      {u"4711"_s, u"4711"_s},                     // at the largest code
      {u"17"_s, u"17"_s},                         // below it
      {u"'x'"_s, u"x"_s},                         // of another kind
      {u"NULL"_s, u"leer"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    InstallOwnLibrary([&c](Database& db) {
      db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode="_s + c.stored);
    });
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(),
                QStringList{u"Die Datenbank wurde beim Öffnen geprüft.\n\nDer gespeicherte "
                            u"nächste freie Benutzercode ("_s +
                            c.shown +
                            u") paßte nicht zu den vergebenen Benutzercodes. Er wurde aus ihnen "
                            u"neu bestimmt und ist jetzt 4712."_s});
    }
    EXPECT_EQ(g_pConfigSet->m_Misc_NextUserCode, 4712);
    EXPECT_EQ(CountIn(DatabasePath(), u"SELECT UserCode FROM UsersTab"_s), 4711);
    EXPECT_TRUE(AddUser(u"Quast"_s, u"Eva"_s));
    EXPECT_EQ(CountIn(DatabasePath(), u"SELECT max(UserCode) FROM UsersTab"_s), 4712);
  }
  DeleteTableObjects();
  // A counter beyond them with a code it handed out there is believed, without a word.
  Change(DatabasePath(), [](Database& db) {
    db.ExecuteNative(u"DELETE FROM UsersTab WHERE UserCode=4712"_s);
    db.ExecuteNative(u"UPDATE UsersTab SET UserCode=100004"_s);
    db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode=100005"_s);
  });
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }
  EXPECT_EQ(g_pConfigSet->m_Misc_NextUserCode, 100005);
}

// The codes a counter was believed or derived from: a library whose codes are all negative (a
// renumbering of codes that started at 1) had the counter derived as -439933 and every new user
// refused; a code at 2147483646 had it derived at the 32-bit end, with the same refusal; a counter
// at the 32-bit end beside a code at 100,000, or with a high bit flipped beside six-digit codes,
// was believed, with the refusal or with codes of eight digits that no card carries; a lone code
// at or just below the card limit had it derived there, and every new user refused. The counter
// is never below 1, never beyond what the codes handed out beyond 100,000 allow, and no code
// beyond every card, nor one far beyond those the counter handed out, stops new users; a new user
// takes the counter's code.
TEST_F(LibraryJudgementTest, AUserCodeCounterIsNeverBelowOneNorBeyondWhatTheCodesAllow) {
  struct Case {
    const char* name;
    QString codes; // as SQL: the user's code and a second user's (Kern)
    QString counter;
    QString shown; // the counter as staff read it where it is mended, empty where it is believed
    int32_t newCode;
  };
  const std::vector<Case> cases{
      {"all codes negative", u"-439934, -449999"_s, u"-439933"_s, u"-439933"_s, 1},
      {"all codes negative, a counter that fits", u"-439934, -449999"_s, u"9"_s, {}, 9},
      {"codes and counter of 0", u"0, -5"_s, u"0"_s, u"0"_s, 1},
      {"a code at the 32-bit end", u"4711, 2147483646"_s, u"2147483647"_s, u"2147483647"_s, 4712},
      {"a code at the 32-bit end, a counter that fits", u"4711, 2147483646"_s, u"4712"_s, {}, 4712},
      {"the 32-bit end beside 100,000", u"100000, 17"_s, u"2147483647"_s, u"2147483647"_s, 100001},
      {"a high bit flipped", u"100004, 100001"_s, u"100005 | (1 << 24)"_s, u"16877221"_s, 100005},
      {"a user of six digits deleted", u"100004, 100001"_s, u"100006"_s, {}, 100006},
      {"beyond every card", u"214748362, 17"_s, u"214748365"_s, u"214748365"_s, 18},
      // A code typed or imported far beyond those the counter handed out left it no code a card
      // carries: every new user was refused.
      {"a lone code at the card limit", u"214748363, 17"_s, u"18"_s, {}, 18},
      {"a lone code at the card limit, the counter past it", u"214748363, 17"_s, u"214748364"_s,
       u"214748364"_s, 18},
      {"a lone code just below the card limit, the counter at the limit", u"214748362, 17"_s,
       u"214748363"_s, u"214748363"_s, 18},
      {"a lone code beside six-digit codes", u"214748363, 100004"_s, u"100005"_s, {}, 100005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallOwnLibrary([&c](Database& db) {
      const QStringList codes = c.codes.split(u", "_s);
      db.ExecuteNative(u"UPDATE UsersTab SET UserCode="_s + codes[0]);
      db.ExecuteNative(u"INSERT INTO UsersTab (UserID, UserCode, Surname, Status) VALUES (2, "_s +
                       codes[1] + u", 'Kern', 1)"_s);
      db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode="_s + c.counter);
    });
    {
      ScriptedQuestions asked;
      QStringList said;
      if (!c.shown.isEmpty()) {
        asked.Answer(1);
        said << u"Die Datenbank wurde beim Öffnen geprüft.\n\nDer gespeicherte nächste freie "
                u"Benutzercode ("_s +
                    c.shown +
                    u") paßte nicht zu den vergebenen Benutzercodes. Er wurde aus ihnen neu "
                    u"bestimmt und ist jetzt "_s +
                    QString::number(c.newCode) + u'.';
      }
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), said);
    }
    EXPECT_TRUE(AddUser(u"Ott"_s, u"Jan"_s));
    EXPECT_EQ(CountIn(DatabasePath(), u"SELECT UserCode FROM UsersTab WHERE Surname='Ott'"_s),
              c.newCode);
  }
}

// A next automatic inventory number or a next media code of TAVIK's own that no copy can take its
// number from refused every automatic copy at every start, and nothing said so: one at a number a
// copy holds, a media-code counter empty, negative or at the 32-bit end, an inventory counter at
// the 32-bit end (or unset once the first automatic number is fixed), and a counter moved past a
// lone number typed far beyond the others, which took it to the 32-bit end. The open moves a
// counter at a stored number past the numbers stored from it on, and derives a counter no copy can
// take a number from anew from the copies' numbers, as the user-code counter is; it says so. A
// counter no copy stands in the way of stays as it is, and the inventory counter stays unset until
// the first automatic number is fixed.
TEST_F(LibraryJudgementTest, ACopyCounterNoCopyCanTakeItsNumberFromIsMendedAndSaid) {
  struct Case {
    const char* name;
    QString change;
    QStringList lines;
    int32_t nextNumber;
    int32_t nextCode;
  };
  const auto numberMoved = [](const char* stored, const char* now) {
    return u"Die gespeicherte nächste automatische Inventarnummer (%1) war bereits vergeben. Sie "
           u"wurde auf %2 gesetzt, die erste Nummer nach den bereits vergebenen."_s.arg(
               QLatin1StringView(stored), QLatin1StringView(now));
  };
  const auto codeMoved = [](const char* stored, const char* now) {
    return u"Der gespeicherte nächste TAVIK-eigene Mediencode (%1) war bereits vergeben. Er wurde "
           u"auf %2 gesetzt, den ersten Code nach den bereits vergebenen."_s.arg(
               QLatin1StringView(stored), QLatin1StringView(now));
  };
  const auto numberDerived = [](const char* stored) {
    return u"Die gespeicherte nächste automatische Inventarnummer (%1) war unbrauchbar: Ab ihr "
           u"konnte keine Inventarnummer vergeben werden. Sie wurde aus den vergebenen "
           u"Inventarnummern neu bestimmt und ist jetzt 19."_s.arg(QLatin1StringView(stored));
  };
  const auto codeDerived = [](const char* stored) {
    return u"Der gespeicherte nächste TAVIK-eigene Mediencode (%1) war unbrauchbar: Ab ihm konnte "
           u"kein Mediencode vergeben werden. Er wurde aus den vergebenen Mediencodes neu bestimmt "
           u"und ist jetzt -000010."_s.arg(QLatin1StringView(stored));
  };
  const std::vector<Case> cases{
      {"both at a stored number",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=17, Misc_NextMCode=5"_s,
       {numberMoved("17", "19"), codeMoved("-000005", "-000010")},
       19,
       10},
      // Numbers typed by hand beyond a free counter stand in nobody's way yet.
      {"both free below stored numbers",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=12, Misc_NextMCode=3"_s,
       {},
       12,
       3},
      {"both beyond the stored numbers",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=19, Misc_NextMCode=10"_s,
       {},
       19,
       10},
      {"both at a stored number, a lone number typed far beyond",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=17, Misc_NextMCode=5; INSERT INTO InvsTab "
       u"(InvID, MCode, BookID, InvNumber) VALUES (3, '-2147483646', 1, 2147483646)"_s,
       {numberMoved("17", "19"), codeMoved("-000005", "-000010")},
       19,
       10},
      {"both at the 32-bit end",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=2147483647, Misc_NextMCode=2147483647"_s,
       {numberDerived("2147483647"), codeDerived("2147483647")},
       19,
       10},
      {"the media-code counter empty, the inventory counter unset",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=NULL, Misc_NextMCode=NULL"_s,
       {numberDerived("leer"), codeDerived("leer")},
       19,
       10},
      {"both negative",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=-1, Misc_NextMCode=-5"_s,
       {numberDerived("-1"), codeDerived("-5")},
       19,
       10},
      {"both texts",
       u"UPDATE ConfigTab SET Misc_NextAutoInvNumber='x', Misc_NextMCode='x'"_s,
       {numberDerived("x"), codeDerived("x")},
       19,
       10},
      // Not fixed yet: no number is handed out.
      {"no first automatic number",
       u"UPDATE ConfigTab SET Misc_FirstAutoInvNumber=-1, Misc_NextAutoInvNumber=-1"_s,
       {},
       -1,
       10},
      // Numbers handed out all the same (a copy of the settings): the counter goes on past them.
      {"no first automatic number, the inventory counter at a stored number",
       u"UPDATE ConfigTab SET Misc_FirstAutoInvNumber=-1, Misc_NextAutoInvNumber=17"_s,
       {numberMoved("17", "19")},
       19,
       10},
      {"no first automatic number, the inventory counter at the 32-bit end",
       u"UPDATE ConfigTab SET Misc_FirstAutoInvNumber=-1, Misc_NextAutoInvNumber=2147483647"_s,
       {u"Die gespeicherte nächste automatische Inventarnummer (2147483647) war unbrauchbar. Sie "
        u"wurde auf -1 (nicht festgesetzt) zurückgesetzt, da noch keine erste automatische "
        u"Inventarnummer festgesetzt ist."_s},
       -1,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallOwnLibrary([&c](Database& db) {
      db.ExecuteNative(u"UPDATE InvsTab SET MCode='-00000'||(InvID*4+1)"_s);
      db.ExecuteNative(u"UPDATE ConfigTab SET Inv_InvNumber=1, Misc_FirstAutoInvNumber=10, "
                       u"Misc_NextMCode=10"_s);
      for (const QString& statement : c.change.split(u"; "_s))
        db.ExecuteNative(statement);
    });
    {
      ScriptedQuestions asked;
      QStringList said;
      if (!c.lines.isEmpty()) {
        asked.Answer(1);
        said << u"Die Datenbank wurde beim Öffnen geprüft.\n\n"_s + c.lines.join(u"\n\n"_s);
      }
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), said);
    }
    EXPECT_EQ(g_pConfig->TakeNumbers(ConfigCounter::NextAutoInvNumber, 1), c.nextNumber);
    EXPECT_EQ(g_pConfig->TakeNumbers(ConfigCounter::NextMCode, 1), c.nextCode);
  }
}

// A first automatic inventory number the settings cannot hold (below 1, empty, a text, or at the
// 32-bit end, where a flipped bit or a copy of the settings put it) was never mended: the counter
// beside it at a number a copy holds refused every automatic copy at every start ("bereits
// vergeben"), one no copy can take a number from was left alone, and the settings kept the field
// shut. The open fixes the first number again at the number the counter hands out next (past the
// copies' numbers where the counter is damaged too), as the settings fix it, or sets it back to
// unset where the counter is unset, which the settings then let staff fix; it says so, and the
// next automatic copy is stored.
TEST_F(LibraryJudgementTest, AFirstAutomaticInventoryNumberTheSettingsCannotHoldIsMendedAndSaid) {
  struct Case {
    const char* name;
    QString first; // as SQL
    QString next;
    QStringList lines;
    int32_t fixed;      // the first number once mended
    int32_t copyNumber; // the next automatic copy's, -1 for none
  };
  const auto fromCounter = [](const char* stored) {
    return u"Die gespeicherte erste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde "
           u"auf 19 gesetzt, die nächste automatische Inventarnummer."_s.arg(
               QLatin1StringView(stored));
  };
  const auto derived = [](const char* stored) {
    return QStringList{
        u"Die gespeicherte erste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde auf "
        u"19 gesetzt, die erste Nummer nach den bereits vergebenen Inventarnummern."_s.arg(
            QLatin1StringView(stored)),
        u"Die gespeicherte nächste automatische Inventarnummer (%1) war unbrauchbar: Ab ihr konnte "
        u"keine Inventarnummer vergeben werden. Sie wurde aus den vergebenen Inventarnummern neu "
        u"bestimmt und ist jetzt 19."_s.arg(QLatin1StringView(stored))};
  };
  const std::vector<Case> cases{
      {"0, the counter at a stored number",
       u"0"_s,
       u"17"_s,
       {fromCounter("0"),
        u"Die gespeicherte nächste automatische Inventarnummer (17) war bereits vergeben. Sie "
        u"wurde auf 19 gesetzt, die erste Nummer nach den bereits vergebenen."_s},
       19,
       19},
      {"negative", u"-7"_s, u"19"_s, {fromCounter("-7")}, 19, 19},
      {"empty", u"NULL"_s, u"19"_s, {fromCounter("leer")}, 19, 19},
      {"a text, the counter a text too", u"'x'"_s, u"'x'"_s, derived("x"), 19, 19},
      {"at the 32-bit end, the counter too", u"2147483647"_s, u"2147483647"_s,
       derived("2147483647"), 19, 19},
      // Nothing says the numbering was fixed: staff fix it, as the copies dialog then asks.
      {"0, the counter unset",
       u"0"_s,
       u"-1"_s,
       {u"Die gespeicherte erste automatische Inventarnummer (0) war unbrauchbar. Sie wurde auf "
        u"-1 (nicht festgesetzt) zurückgesetzt; bitte legen Sie sie in den Grundeinstellungen "
        u"fest."_s},
       -1,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallOwnLibrary([&c](Database& db) {
      db.ExecuteNative(u"UPDATE InvsTab SET MCode='-00000'||(InvID*4+1)"_s);
      db.ExecuteNative(u"UPDATE ConfigTab SET Inv_InvNumber=1, Misc_NextMCode=10, "
                       u"Misc_FirstAutoInvNumber="_s +
                       c.first + u", Misc_NextAutoInvNumber="_s + c.next);
    });
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), QStringList{u"Die Datenbank wurde beim Öffnen geprüft.\n\n"_s +
                                           c.lines.join(u"\n\n"_s)});
    }
    EXPECT_EQ(g_pConfigSet->m_Misc_FirstAutoInvNumber, c.fixed);
    const QuickEntryResult copy =
        QuickEntry(int32_t(library_verdict::FirstRow(*g_pDatabase, u"SELECT min(BookID) FROM "
                                                                   u"BooksTab"_s)
                               .toInt()),
                   u"-000098"_s);
    if (c.copyNumber < 0) {
      EXPECT_EQ(copy.failure, QuickEntryFailure::NoInventoryNumber);
      continue;
    }
    EXPECT_GE(copy.invId, 0);
    if (copy.invId >= 0)
      EXPECT_EQ(library_verdict::FirstRow(*g_pDatabase, u"SELECT InvNumber FROM InvsTab WHERE "
                                                        u"InvID="_s +
                                                            QString::number(copy.invId)),
                QString::number(c.copyNumber));
  }
}

namespace {

// Staff's own library made one of version 12 as that version stores it.
void MakeVersion12(Database& db) {
  older_structure::MakeStructureOf(db, 12);
  db.ExecuteNative(u"UPDATE InfoTab SET Version=12"_s);
}

} // namespace

// A genuine version-12 library whose settings hold a value of another kind than its column's (the
// switch of foreign media codes holding the text 'x', a fraction in a remembered numbering
// method): the program has always read it as a value of its column's kind ('x' as "nein"), yet
// the open called the library damaged, and every start ended with the offer to read a backup,
// without a reason, or put the hard-disk copy, a day older, in the library's place. Such a value
// is mended to what the program reads and said, at the open of an older library as of the current
// one, with or without a copy; the close that follows finds nothing, and the next start says
// nothing.
TEST_F(LibraryJudgementTest, AValueOfAnotherKindInTheSettingsIsMendedToWhatTheProgramReads) {
  struct Case {
    const char* name;
    QString change;
    QString line;
    QString value; // the value as stored, once mended
    QString mended;
  };
  const QString changed = u"Die Datenbank wurde beim Öffnen geprüft.\n\n"_s;
  const std::vector<Case> cases{
      {"a text in a yes/no setting", u"UPDATE ConfigTab SET Misc_AuxInvCode='x'"_s,
       u"Für 'Fremd-Mediencodes übernehmen' (Grundeinstellungen, Verschiedenes) war ein Wert "
       u"gespeichert, der nicht dazu paßte (x). TAVIK hat ihn durch den Wert ersetzt, mit dem es "
       u"bisher gearbeitet hat: nein."_s,
       u"SELECT quote(Misc_AuxInvCode) FROM ConfigTab"_s, u"0"_s},
      {"a fraction in a whole number", u"UPDATE InfoTab SET Last_AuxInvCodeOptionSingle=2.5"_s,
       u"Für 'zuletzt gewählte Methode der Mediencode-Vergabe für ein Exemplar' (Exemplardaten) "
       u"war ein Wert gespeichert, der nicht dazu paßte (2.5). TAVIK hat ihn durch den Wert "
       u"ersetzt, mit dem es bisher gearbeitet hat: 2."_s,
       u"SELECT quote(Last_AuxInvCodeOptionSingle) FROM InfoTab"_s, u"2"_s},
      {"a text in the user-code counter", u"UPDATE ConfigTab SET Misc_NextUserCode='x'"_s,
       u"Der gespeicherte nächste freie Benutzercode (x) paßte nicht zu den vergebenen "
       u"Benutzercodes. Er wurde aus ihnen neu bestimmt und ist jetzt 4712."_s,
       u"SELECT quote(Misc_NextUserCode) FROM ConfigTab"_s, u"4712"_s},
  };
  for (const Case& c : cases) {
    for (const bool older : {true, false})
      for (const bool copy : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (older ? ", version 12" : ", current version") +
                     (copy ? ", with a copy" : ", without a copy"));
        InstallOwnLibrary([&c, older](Database& db) {
          if (older) MakeVersion12(db);
          db.ExecuteNative(c.change);
        });
        if (!copy) ASSERT_TRUE(QFile::remove(HardDiskCopyPath()));
        {
          ScriptedQuestions asked;
          asked.Answer(1);
          ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
          EXPECT_EQ(asked.Texts(), QStringList{changed + c.line});
        }
        EXPECT_EQ(g_pInfoSet->m_Version, kStructureVersion);
        EXPECT_EQ(library_verdict::FirstRow(*g_pDatabase, c.value), c.mended);
        EXPECT_TRUE(platform.messages().empty());
        {
          ScriptedQuestions asked; // none: the close finds the library sound
          CloseDatabase(true);
        }
        {
          ScriptedQuestions asked; // none: nothing more to mend, no copy written back
          ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
        }
        EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
        EXPECT_FALSE(QFileInfo::exists(folder.File(ConfigRole::SetAsideFile)));
      }
  }
}

// The notice of a value of another kind named it by its column and table ("Das Feld
// 'Misc_AuxInvCode' der Tabelle 'ConfigTab'"), which staff never see. Every value of the settings
// and of the library's facts is named as staff know it: the control that sets it and where.
TEST_F(LibraryJudgementTest, AMendedSettingIsNamedAsStaffKnowIt) {
  QStringList columns;
  InstallOwnLibrary([&columns](Database& db) {
    for (const QString& table : {u"ConfigTab"_s, u"InfoTab"_s})
      for (const ColumnDef& column : FindSchemaTable(table)->columns) {
        // The structure version is read before any value is mended; the counters by rules of
        // their own.
        if (column.name == u"Version"_s || column.name.startsWith(u"Misc_Next"_s) ||
            column.name == u"Misc_FirstAutoInvNumber"_s)
          continue;
        const bool text = column.type == ColumnType::Text || column.type == ColumnType::Memo;
        // A text column keeps a number as a text: only a blob is of another kind there.
        db.ExecuteNative(u"UPDATE "_s + table + u" SET "_s + column.name +
                         (text ? u"=x'41'"_s : u"='x'"_s));
        columns << column.name;
      }
  });
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  ASSERT_EQ(asked.Texts().size(), 1);
  const QStringList lines = asked.Texts().front().split(u"\n\n"_s).mid(1);
  EXPECT_EQ(lines.size(), columns.size()) << lines.join(u'\n').toStdString();
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_TRUE(line.startsWith(u"Für '"_s));
    EXPECT_FALSE(line.contains(u"Tab"_s));
    // Every column's name but the version's holds an underscore.
    EXPECT_FALSE(line.contains(u'_'));
  }
  EXPECT_TRUE(lines.contains(
      u"Für 'Spalten der Titelliste' (Medien-Recherche) war ein Wert gespeichert, der nicht dazu "
      u"paßte (A). TAVIK hat ihn durch den Wert ersetzt, mit dem es bisher gearbeitet hat: A."_s));
  EXPECT_TRUE(lines.contains(
      u"Für 'Bezeichnung von V2' (Grundeinstellungen, Exemplardatenfelder) war ein Wert "
      u"gespeichert, der nicht dazu paßte (A). TAVIK hat ihn durch den Wert ersetzt, mit dem es "
      u"bisher gearbeitet hat: A."_s));
}

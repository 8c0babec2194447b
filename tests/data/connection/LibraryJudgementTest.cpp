#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/IndexDamages.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/tables/Info.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCopyWrittenBack =
    u"Beachten Sie bitte: Die Datenbank konnte nicht normal geöffnet werden. Die "
    u"Festplattensicherung wurde zurückgeschrieben. Diese wurde angelegt, als das Programm das "
    u"letzte Mal ordnungsgemäß beendet wurde und kann geringfügig veraltet sein. Bitte prüfen Sie "
    u"dies."_s;
const QString kWriteBackPromised =
    u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb nicht erneuert. Beim "
    u"nächsten Start von TAVIK wird sie zurückgeschrieben; Sie können auch eine gesicherte "
    u"Datenbank einlesen."_s;
const QString kReadABackup = u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde "
                             u"deshalb nicht erneuert. Bitte lesen Sie eine gesicherte Datenbank "
                             u"ein."_s;

int64_t CountIn(const QString& path, const QString& sql) {
  return PageDamages::NumberOf(path, sql);
}

// The start database as the library in use and as its hard-disk copy from the close before: the
// judgement of the file at the open and at the close, read from the disk.
class LibraryJudgementTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    const QByteArray start = BundledDatabase(BundledKind::Start);
    for (const QString& path : {DatabasePath(), HardDiskCopyPath()})
      ASSERT_TRUE(WriteBytes(path, start));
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
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
  }

  int64_t m_elements = 0;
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
  EXPECT_EQ(asked.Texts(), QStringList{kCopyWrittenBack});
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
    EXPECT_EQ(asked.Texts(), QStringList{kCopyWrittenBack});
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
  const QByteArray damaged = BytesOf(DatabasePath());
  {
    QFile::remove(HardDiskCopyPath());
    ASSERT_TRUE(QFile::copy(DatabasePath(), HardDiskCopyPath()));
  }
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

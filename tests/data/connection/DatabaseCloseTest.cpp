#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/IndexDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/backup/BackupCore.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/DbException.h"
#include "data/tables/Info.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kWriteBackPromised =
    u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb nicht erneuert. Beim "
    u"nächsten Start von TAVIK wird sie zurückgeschrieben; Sie können auch eine gesicherte "
    u"Datenbank einlesen."_s;
const QString kCopyWrittenBack =
    u"Beachten Sie bitte: Die Datenbank konnte nicht normal geöffnet werden. Die "
    u"Festplattensicherung wurde zurückgeschrieben. Diese wurde angelegt, als das Programm das "
    u"letzte Mal ordnungsgemäß beendet wurde und kann geringfügig veraltet sein. Bitte prüfen Sie "
    u"dies."_s;

// The close of the library in use, with its hard-disk copy from the close before.
class DatabaseCloseTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    MakeDatabase(DatabasePath(), u"Aktuell"_s);
    {
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s);
      db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000001', 1, "
                       u"11), ('-000002', 1, 12), ('-000003', 1, 13)"_s);
    }
    MakeDatabase(HardDiskCopyPath(), u"Kopie"_s);
  }

  // Opens the library and builds its unique index of media codes over the inventory numbers
  // under the index's own statement: the open's quick check and comparison of statements pass.
  void OpenWithIndexOverOtherColumn() {
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    BuildIndexOverOtherColumn(*g_pDatabase, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s,
                              u"InvNumber"_s);
    ASSERT_NE(IntegrityOf(*g_pDatabase), u"ok"_s);
  }

  // The same, and a second copy under a code already stored (the index lets it in), so that the
  // index cannot be rebuilt; then the close, whose words are returned.
  QStringList CloseWithDuplicateCode() {
    OpenWithIndexOverOtherColumn();
    g_pDatabase->ExecuteNative(
        u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000002', 1, 20)"_s);
    ScriptedQuestions asked;
    asked.Answer(1);
    CloseDatabase(true);
    return asked.Texts();
  }
};

// The close used to copy such a file over the hard-disk copy at every close. It finds the index
// with the full integrity check, rebuilds it, and only then refreshes the copy.
TEST_F(DatabaseCloseTest, AnIndexBuiltOverAnotherColumnIsFoundAtTheCloseAndRebuilt) {
  OpenWithIndexOverOtherColumn();
  ScriptedQuestions asked; // none
  CloseDatabase(true);
  for (const QString& path : {DatabasePath(), HardDiskCopyPath()}) {
    Database db;
    db.Open(path, false);
    EXPECT_EQ(IntegrityOf(db), u"ok"_s) << path.toStdString();
    EXPECT_EQ(InstitutionOf(path), u"Aktuell"_s);
    // A second copy with a code already stored is refused again.
    EXPECT_THROW(db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES "
                                  u"('-000002', 1, 20)"_s),
                 DbException);
  }
  EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
}

// With a second copy under a code already stored, the index cannot be rebuilt: the close keeps
// the hard-disk copy and says that the next start writes it back, and the next start does so,
// although its own quick check would open the damaged file.
TEST_F(DatabaseCloseTest, TheStartAfterADamagedCloseWritesTheHardDiskCopyBackAsPromised) {
  const QByteArray goodCopy = BytesOf(HardDiskCopyPath());
  EXPECT_EQ(CloseWithDuplicateCode(), QStringList{kWriteBackPromised});
  EXPECT_EQ(BytesOf(HardDiskCopyPath()), goodCopy);
  const QByteArray damaged = BytesOf(DatabasePath());

  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  EXPECT_EQ(asked.Texts(), QStringList{kCopyWrittenBack});
  EXPECT_EQ(BytesOf(DatabaseFolderFile(ConfigRole::SetAsideFile)), damaged);
  CloseDatabase(true);
  // The word is kept once.
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  EXPECT_EQ(asked.Texts(), QStringList{kCopyWrittenBack});
}

// A library that has taken the damaged file's place since (here a restored backup, which keeps
// the damaged file as the hard-disk copy) is not replaced by that copy.
TEST_F(DatabaseCloseTest, APromiseForAFileReplacedSinceIsNotKept) {
  EXPECT_EQ(CloseWithDuplicateCode(), QStringList{kWriteBackPromised});
  ASSERT_TRUE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));

  const QString saved = sources.filePath(u"gesichert.db"_s);
  MakeDatabase(saved, u"Gesichert"_s);
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(RestoreBackup(BackupOf(saved)), kResultDone);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Gesichert"_s);
  EXPECT_EQ(asked.Texts(), QStringList{u"Datenbank erfolgreich eingelesen."_s});
  EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
}

} // namespace

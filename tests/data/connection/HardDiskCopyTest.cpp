#include "support/BackupDatabases.h"
#include "support/IndexDamages.h"

#include "data/connection/CopyWriteBack.h"
#include "data/connection/HardDiskCopy.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileMoves.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HardDiskCopyTest : public ::testing::Test {
protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  // A library told apart by its institution name.
  void MakeLibrary(const QString& name, const QString& text) { MakeDatabase(Path(name), text); }
  QString TextOf(const QString& name) { return InstitutionOf(Path(name)); }

  FakePlatform m_platform;
  TempDir m_dir;
};

TEST_F(HardDiskCopyTest, RefreshReplacesTheCopyOnlyOnceTheNewOneIsComplete) {
  MakeLibrary(u"db"_s, u"neu"_s);
  MakeLibrary(u"kopie"_s, u"alt"_s);
  HardDiskCopy::Refresh(Path(u"db"_s), Path(u"kopie"_s));
  EXPECT_EQ(TextOf(u"kopie"_s), u"neu"_s);
  EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"kopie"_s))));
  EXPECT_FALSE(QFileInfo::exists(JournalPath(Path(u"kopie"_s))));

  // A database that cannot be read leaves the older copy as it was.
  ASSERT_TRUE(m_dir.writeFile(u"kaputt"_s, QByteArray(4096, 'x')));
  EXPECT_THROW(HardDiskCopy::Refresh(Path(u"kaputt"_s), Path(u"kopie"_s)), DbException);
  EXPECT_EQ(TextOf(u"kopie"_s), u"neu"_s);
  EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"kopie"_s))));
}

// The copy is judged once written, as the disk holds it: one that is not a sound library (here an
// index that no longer matches its table, which the quick check of the copy's source lets
// through) never takes the copy's name.
TEST_F(HardDiskCopyTest, RefreshKeepsTheOlderCopyWhenTheNewOneIsNotSound) {
  MakeLibrary(u"db"_s, u"neu"_s);
  MakeLibrary(u"kopie"_s, u"alt"_s);
  {
    Database db;
    db.Open(Path(u"db"_s), false);
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000001', 1, 11), "
                     u"('-000002', 1, 12)"_s);
    BuildIndexOverOtherColumn(db, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvNumber"_s);
    ASSERT_NE(IntegrityOf(db), u"ok"_s);
  }
  EXPECT_THROW(HardDiskCopy::Refresh(Path(u"db"_s), Path(u"kopie"_s)), DbException);
  EXPECT_EQ(TextOf(u"kopie"_s), u"alt"_s);
  EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"kopie"_s))));
}

// A full disk at any step of the write-back: the database file stays where it is, unchanged,
// nothing half written is left, and the caller learns the cause.
TEST_F(HardDiskCopyTest, WriteBackNeverOverwritesADatabaseThatCouldNotBeSetAside) {
  MakeLibrary(u"kopie"_s, u"gesichert"_s);
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    RemoveDatabaseFile(Path(u"beiseite"_s));
    ASSERT_TRUE(m_dir.writeFile(u"db"_s, QByteArray(4096, 'x')));
    m_platform.failFileStep(step);
    const CopyWriteBack::Outcome back = CopyWriteBack::Run(
        Path(u"db"_s), Path(u"kopie"_s), Path(u"beiseite"_s), FileIdentity::Of(Path(u"db"_s)));
    const int steps = m_platform.fileSteps();
    m_platform.failFileStep(0);
    EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"db"_s))));
    // A failed sync of the folder once everything has moved leaves nothing to undo.
    if (back.result == CopyWriteBack::Result::WrittenBack) {
      EXPECT_EQ(TextOf(u"db"_s), u"gesichert"_s);
      EXPECT_EQ(m_dir.readFile(u"beiseite"_s), QByteArray(4096, 'x'));
    } else {
      ASSERT_EQ(back.result, CopyWriteBack::Result::Failed);
      ASSERT_TRUE(back.failure);
      EXPECT_EQ(back.failure->Code(), SQLITE_FULL);
      EXPECT_EQ(m_dir.readFile(u"db"_s), QByteArray(4096, 'x'));
      EXPECT_FALSE(QFileInfo::exists(Path(u"beiseite"_s)));
    }
    // Every step has failed once when the failure was no longer reached.
    if (steps < step) break;
  }

  // A missing or empty copy writes nothing back.
  EXPECT_EQ(CopyWriteBack::Run(Path(u"db"_s), Path(u"fehlt"_s), Path(u"frei"_s),
                               FileIdentity::Of(Path(u"db"_s)))
                .result,
            CopyWriteBack::Result::NoCopy);
  ASSERT_TRUE(m_dir.writeFile(u"leer"_s, {}));
  EXPECT_EQ(CopyWriteBack::Run(Path(u"db"_s), Path(u"leer"_s), Path(u"frei"_s),
                               FileIdentity::Of(Path(u"db"_s)))
                .result,
            CopyWriteBack::Result::NoCopy);
  EXPECT_FALSE(QFileInfo::exists(Path(u"frei"_s)));
}

TEST_F(HardDiskCopyTest, WriteBackMovesTheJournalAsideWithTheDatabase) {
  MakeLibrary(u"kopie"_s, u"gesichert"_s);
  for (const bool damagedFile : {true, false}) {
    SCOPED_TRACE(damagedFile);
    RemoveDatabaseFile(Path(u"db"_s));
    RemoveDatabaseFile(Path(u"beiseite"_s));
    if (damagedFile) {
      ASSERT_TRUE(m_dir.writeFile(u"db"_s, QByteArray(4096, 'x')));
    }
    // With the file missing the journal is an orphan; either way it must not meet the copy.
    ASSERT_TRUE(m_dir.writeFile(u"db-journal"_s, "journal"));
    ASSERT_EQ(CopyWriteBack::Run(Path(u"db"_s), Path(u"kopie"_s), Path(u"beiseite"_s),
                                 FileIdentity::Of(Path(u"db"_s)))
                  .result,
              CopyWriteBack::Result::WrittenBack);
    EXPECT_EQ(TextOf(u"db"_s), u"gesichert"_s);
    EXPECT_EQ(m_dir.readFile(u"beiseite"_s), damagedFile ? QByteArray(4096, 'x') : QByteArray());
    EXPECT_EQ(m_dir.readFile(u"beiseite-journal"_s), "journal");
    EXPECT_FALSE(QFileInfo::exists(Path(u"db-journal"_s)));
    EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"db"_s))));
  }
}

} // namespace

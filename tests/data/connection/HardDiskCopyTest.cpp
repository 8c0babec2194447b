#include "support/BackupDatabases.h"
#include "support/IndexDamages.h"

#include "data/connection/HardDiskCopy.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileMoves.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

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

TEST_F(HardDiskCopyTest, WriteBackNeverOverwritesADatabaseThatCouldNotBeSetAside) {
  ASSERT_TRUE(m_dir.writeFile(u"db"_s, QByteArray(4096, 'x')));
  MakeLibrary(u"kopie"_s, u"gesichert"_s);
  // A set-aside name that cannot be cleared stops the write-back before anything moves.
  ASSERT_TRUE(QDir().mkpath(Path(u"beiseite/inhalt"_s)));
  EXPECT_EQ(HardDiskCopy::WriteBack(Path(u"db"_s), Path(u"kopie"_s), Path(u"beiseite"_s)),
            HardDiskCopy::WriteBackResult::Failed);
  EXPECT_EQ(m_dir.readFile(u"db"_s), QByteArray(4096, 'x'));

  // A missing or empty copy writes nothing back.
  EXPECT_EQ(HardDiskCopy::WriteBack(Path(u"db"_s), Path(u"fehlt"_s), Path(u"frei"_s)),
            HardDiskCopy::WriteBackResult::NoCopy);
  ASSERT_TRUE(m_dir.writeFile(u"leer"_s, {}));
  EXPECT_EQ(HardDiskCopy::WriteBack(Path(u"db"_s), Path(u"leer"_s), Path(u"frei"_s)),
            HardDiskCopy::WriteBackResult::NoCopy);
  EXPECT_EQ(m_dir.readFile(u"db"_s), QByteArray(4096, 'x'));
  EXPECT_FALSE(QFileInfo::exists(Path(u"frei"_s)));
}

TEST_F(HardDiskCopyTest, WriteBackMovesTheJournalAsideWithTheDatabase) {
  MakeLibrary(u"kopie"_s, u"gesichert"_s);
  for (const bool damagedFile : {true, false}) {
    SCOPED_TRACE(damagedFile);
    RemoveDatabaseFile(Path(u"db"_s));
    if (damagedFile) {
      ASSERT_TRUE(m_dir.writeFile(u"db"_s, QByteArray(4096, 'x')));
    }
    // With the file missing the journal is an orphan; either way it must not meet the copy.
    ASSERT_TRUE(m_dir.writeFile(u"db-journal"_s, "journal"));
    ASSERT_EQ(HardDiskCopy::WriteBack(Path(u"db"_s), Path(u"kopie"_s), Path(u"beiseite"_s)),
              HardDiskCopy::WriteBackResult::WrittenBack);
    EXPECT_EQ(TextOf(u"db"_s), u"gesichert"_s);
    EXPECT_EQ(m_dir.readFile(u"beiseite"_s), damagedFile ? QByteArray(4096, 'x') : QByteArray());
    EXPECT_EQ(m_dir.readFile(u"beiseite-journal"_s), "journal");
    EXPECT_FALSE(QFileInfo::exists(Path(u"db-journal"_s)));
    EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(Path(u"db"_s))));
  }
}

} // namespace

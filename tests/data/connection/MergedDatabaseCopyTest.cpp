#include "data/connection/MergedDatabaseCopy.h"

#include "platform/FileMoves.h"
#include "support/BackupDatabases.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The merged database ("Gesamt") replaces another workstation's file ("Laptop"), which has a
// journal the engine could not roll back: it is there once the copy back has begun, after the
// roll back was tried. A crash may cut the copy back off after any step.
class MergedDatabaseCopyTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeDatabase(Own(), u"Gesamt"_s);
    MakeDatabase(Target(), u"Laptop"_s);
    m_merged = FileSha256(Own());
    m_old = FileSha256(Target());
  }

  QString Own() const { return m_dir.filePath(u"tavik.db"_s); }
  QString Target() const { return m_dir.filePath(u"laptop.db"_s); }
  QString Journal() const { return JournalPath(Target()); }
  bool PutJournal() const { return m_dir.writeFile(u"laptop.db-journal"_s, kJournal); }
  bool HoldsNewFile() const { return FileSha256(Target()) == m_merged; }

  static inline const QByteArray kJournal = QByteArray(4096, 'j');
  FakePlatform m_platform;
  TempDir m_dir;
  QByteArray m_merged;
  QByteArray m_old;
};

TEST_F(MergedDatabaseCopyTest, TheOldFilesJournalNeverStaysBesideTheNewFile) {
  // A crash right after any step: whatever it leaves, the new file is never beside the journal.
  QStringList crashStates;
  m_platform.setFileStepObserver([&](int step) {
    if (step == 1) {
      ASSERT_TRUE(PutJournal());
    }
    const bool newFile = HoldsNewFile();
    crashStates << u"%1: %2%3"_s.arg(step)
                       .arg(newFile                         ? u"neu"_s
                            : FileSha256(Target()) == m_old ? u"alt"_s
                                                            : u"?"_s)
                       .arg(QFile::exists(Journal()) ? u" mit Journal"_s : QString());
    EXPECT_FALSE(newFile && QFile::exists(Journal())) << "after step " << step;
  });
  EXPECT_TRUE(MergedDatabaseCopy::CopyOver(Own(), Target()));
  m_platform.setFileStepObserver({});
  EXPECT_TRUE(crashStates.contains(u"1: alt mit Journal"_s))
      << crashStates.join(u", "_s).toStdString();
  EXPECT_TRUE(HoldsNewFile());
  EXPECT_EQ(InstitutionOf(Target()), u"Gesamt"_s);
  EXPECT_FALSE(QFile::exists(Journal()));
  EXPECT_FALSE(QFile::exists(MergedDatabaseCopy::SetAsideJournalPath(Target())));

  // A step that fails leaves either the new file alone, or the old one with its journal, and
  // names the full disk.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    ASSERT_TRUE(RemoveDatabaseFile(Target()));
    MakeDatabase(Target(), u"Laptop"_s);
    m_old = FileSha256(Target());
    m_platform.setFileStepObserver([&](int made) {
      if (made == 1) {
        ASSERT_TRUE(PutJournal());
      }
    });
    m_platform.failFileStep(step);
    QString why;
    const bool copied = MergedDatabaseCopy::CopyOver(Own(), Target(), &why);
    const int steps = m_platform.fileSteps();
    m_platform.failFileStep(0);
    m_platform.setFileStepObserver({});

    EXPECT_EQ(copied, HoldsNewFile());
    if (copied) {
      EXPECT_FALSE(QFile::exists(Journal()));
    } else {
      // The cause staff read after the merge's "Fehler beim Kopieren der Datenbank.".
      EXPECT_EQ(why, u"Sie konnte nicht nach '"_s + Target() +
                         u"' kopiert werden, weil auf dem Laufwerk von '"_s + m_dir.path() +
                         u"' kein Platz mehr frei ist. Bitte schaffen Sie dort Platz."_s);
      EXPECT_EQ(FileSha256(Target()), m_old);
      QFile journal(Journal());
      ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
      EXPECT_EQ(journal.readAll(), kJournal);
    }
    EXPECT_FALSE(QFile::exists(MergedDatabaseCopy::SetAsideJournalPath(Target())));
    if (step > steps) break;
  }
}

} // namespace

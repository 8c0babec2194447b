/*
 * Checks CheckBackupTarget, which copies the backup file from the database folder into a chosen
 * target folder. Before copying it checks the target for write protection and enough free space.
 * BackupPlatform decides how many write checks report protection and how much space is free.
 * ScriptedQuestions answers each question with a button number counted from 1 in caption order and
 * records what was asked. The result is kResultDone, kResultCancelled or kResultTargetFailed, and
 * a refused target keeps any older backup it held.
 */
#include "support/BackupFolder.h"
#include "support/ScriptedQuestions.h"

#include "data/backup/BackupCore.h"
#include "data/backup/BackupTarget.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Name of the backup file, both in the database folder and in the target.
const QString kBackupName = ConfigString(ConfigRole::BackupFile);

QString WriteProtectedText(const QString& folder) {
  return u"Auf '"_s + folder +
         u"' kann nicht geschrieben werden. Muß möglicherweise ein Schreibschutz entfernt "
         u"werden ?"_s;
}

class BackupTargetTest : public ::testing::Test {
protected:
  // Each test starts with a backup of 200,004 bytes in the database folder.
  void SetUp() override { ASSERT_TRUE(folder.Dir().writeFile(kBackupName, backup)); }

  BackupPlatform platform;
  BackupFolder folder;
  ScriptedQuestions questions;
  TempDir target;
  const QByteArray backup = QByteArray(200'000, 'x') + "Ende";
  // The target is passed with a trailing slash, and the expected messages quote it in that form.
  QString TargetFolder() const { return target.path() + u'/'; }
};

} // namespace

TEST_F(BackupTargetTest, CopiesTheBackupFileOverAnOlderOne) {
  ASSERT_TRUE(target.writeFile(kBackupName, "alte Sicherung"));
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultDone);
  EXPECT_EQ(target.readFile(kBackupName), backup);
  EXPECT_TRUE(questions.Asked().empty());
  // The folder of the database still holds its backup file; the dialog removes it.
  EXPECT_TRUE(QFile::exists(folder.File(ConfigRole::BackupFile)));
}

TEST_F(BackupTargetTest, WriteProtectionIsRetriedUntilTheOperatorGivesUp) {
  // More protected write checks than any test makes, so protection lasts until the operator gives
  // up.
  platform.SetReadOnlyTests(100);
  questions.Answer(2); // "Neuer Versuch"
  questions.Answer(1); // "Abbruch"
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultCancelled);
  ASSERT_EQ(questions.Asked().size(), 2u);
  EXPECT_EQ(questions.Asked()[0].text, WriteProtectedText(TargetFolder()));
  EXPECT_EQ(questions.Asked()[0].captions, QStringList({u"Abbruch"_s, u"Neuer Versuch"_s}));
  // One write check before each of the two answers: retrying checks again, cancelling stops.
  EXPECT_EQ(platform.WriteTests(), 2);
  EXPECT_FALSE(QFile::exists(target.filePath(kBackupName)));
}

TEST_F(BackupTargetTest, WriteProtectionRemovedAfterARetry) {
  // Only the first write check reports protection, so the retry finds the target writable.
  platform.SetReadOnlyTests(1);
  questions.Answer(2);
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultDone);
  EXPECT_EQ(platform.WriteTests(), 2);
  EXPECT_EQ(target.readFile(kBackupName), backup);
}

TEST_F(BackupTargetTest, TooLittleFreeSpaceRefusesTheTarget) {
  ASSERT_TRUE(target.writeFile(kBackupName, "alte Sicherung"));
  // One byte less than the backup needs is refused with a single OK question.
  platform.setFreeBytes(backup.size() - 1);
  questions.Answer(1);
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultTargetFailed);
  ASSERT_EQ(questions.Asked().size(), 1u);
  EXPECT_EQ(questions.Asked()[0].text,
            u"Auf '"_s + TargetFolder() +
                u"' ist nicht genug Speicherplatz vorhanden um die Datenbank zu sichern."_s);
  EXPECT_EQ(questions.Asked()[0].captions, QStringList{u"OK"_s});
  EXPECT_EQ(target.readFile(kBackupName), "alte Sicherung");

  // Free space equal to the backup size is enough.
  platform.setFreeBytes(backup.size()); // exactly enough
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultDone);
}

TEST_F(BackupTargetTest, MissingBackupFileFailsAndKeepsTheOlderBackup) {
  // Without the source file the copy fails, and the target's older backup is left untouched.
  ASSERT_TRUE(QFile::remove(folder.File(ConfigRole::BackupFile)));
  ASSERT_TRUE(target.writeFile(kBackupName, "alte Sicherung"));
  EXPECT_EQ(CheckBackupTarget(backup.size(), TargetFolder()), kResultTargetFailed);
  EXPECT_EQ(target.readFile(kBackupName), "alte Sicherung");
}

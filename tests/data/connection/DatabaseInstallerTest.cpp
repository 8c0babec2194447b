#include "support/BackupDatabases.h"

#include "data/connection/DatabaseInstaller.h"
#include "platform/FileMoves.h"
#include "support/TempDir.h"

#include <QFile>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Result = DatabaseInstaller::Result;

// The system's file operations, with the calls whose numbers are listed failing.
DatabaseInstaller::FileOps FailingOps(std::vector<int> failing) {
  auto calls = std::make_shared<int>(0);
  auto fails = [calls, failing] {
    return std::count(failing.begin(), failing.end(), (*calls)++) > 0;
  };
  const DatabaseInstaller::FileOps system = DatabaseInstaller::SystemFileOps();
  return {
      [=](const QString& path) { return !fails() && system.remove(path); },
      [=](const QString& from, const QString& to) { return !fails() && system.move(from, to); }};
}

} // namespace

// Calls in order: 0 remove the older hard-disk copy, 1 move the database there, 2 move the new
// file into its place, 3 move the old database back.
TEST(DatabaseInstallerTest, EveryStepThatFailsLeavesADatabaseInPlace) {
  struct Case {
    std::vector<int> failing;
    Result result;
    const char* database;     // institution found at the database's name ("" none)
    const char* hardDiskCopy; // and at the hard-disk copy's name
  };
  const Case cases[] = {
      {{}, Result::Installed, "Neu", "Alt"}, {{0}, Result::OldKept, "Alt", "Älter"},
      {{1}, Result::OldKept, "Alt", ""},     {{2}, Result::OldKept, "Alt", ""},
      {{2, 3}, Result::OldLost, "", "Alt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.failing));
    TempDir dir;
    const QString database = dir.filePath(u"tavik.db"_s);
    const QString copy = dir.filePath(u"kopie.db"_s);
    const QString fresh = dir.filePath(u"neu.db"_s);
    MakeDatabase(database, u"Alt"_s);
    MakeDatabase(copy, u"Älter"_s);
    MakeDatabase(fresh, u"Neu"_s);

    EXPECT_EQ(DatabaseInstaller(FailingOps(c.failing)).Install(fresh, database, copy), c.result);
    EXPECT_EQ(InstitutionOf(database), QString::fromUtf8(c.database));
    EXPECT_EQ(InstitutionOf(copy), QString::fromUtf8(c.hardDiskCopy));
    if (c.result != Result::Installed) {
      EXPECT_EQ(InstitutionOf(fresh), u"Neu"_s); // the new file is not lost either
    }
  }
}

TEST(DatabaseInstallerTest, JournalsTravelWithTheirFiles) {
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  const QString copy = dir.filePath(u"kopie.db"_s);
  const QString fresh = dir.filePath(u"neu.db"_s);
  MakeDatabase(database, u"Alt"_s);
  MakeDatabase(fresh, u"Neu"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.db-journal"_s, "offener Schreibvorgang"));
  ASSERT_TRUE(dir.writeFile(u"kopie.db-journal"_s, "veraltet")); // without its file

  EXPECT_EQ(DatabaseInstaller().Install(fresh, database, copy), Result::Installed);
  EXPECT_FALSE(QFile::exists(JournalPath(database)));
  EXPECT_EQ(dir.readFile(u"kopie.db-journal"_s), "offener Schreibvorgang");
}

TEST(DatabaseInstallerTest, AJournalWithoutItsDatabaseIsNotAppliedToTheNewFile) {
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  const QString fresh = dir.filePath(u"neu.db"_s);
  MakeDatabase(fresh, u"Neu"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.db-journal"_s, "verwaist"));

  EXPECT_EQ(DatabaseInstaller().Install(fresh, database, dir.filePath(u"kopie.db"_s)),
            Result::Installed);
  EXPECT_FALSE(QFile::exists(JournalPath(database)));
  EXPECT_EQ(InstitutionOf(database), u"Neu"_s);
}

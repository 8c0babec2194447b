#include "support/BackupDatabases.h"

#include "data/connection/DatabaseInstaller.h"
#include "data/connection/WriteBackMark.h"
#include "platform/FileMoves.h"
#include "support/TempDir.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
  return {[=](const QString& path) { return !fails() && system.remove(path); },
          [=](const QString& from, const QString& to) { return !fails() && system.move(from, to); },
          {}};
}

// A folder with the library in use ("Alt"), its hard-disk copy ("Älter") and a new file ("Neu").
struct InstallFolder {
  InstallFolder() {
    MakeDatabase(database, u"Alt"_s);
    MakeDatabase(copy, u"Älter"_s);
    MakeDatabase(fresh, u"Neu"_s);
  }
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  const QString copy = dir.filePath(u"kopie.db"_s);
  const QString fresh = dir.filePath(u"neu.db"_s);
};

} // namespace

// Calls in order: 0 remove a leftover of the older copy's waiting name, 1 move the older hard-disk
// copy there, 2 move the database to the copy's name, 3 move the new file into its place (then
// remove the older copy); after a failed 3: 4 move the old database back, 5 the older copy.
TEST(DatabaseInstallerTest, EveryStepThatFailsLeavesADatabaseInPlace) {
  struct Case {
    std::vector<int> failing;
    Result result;
    const char* database;     // institution found at the database's name ("" none)
    const char* hardDiskCopy; // and at the hard-disk copy's name
  };
  const Case cases[] = {
      {{}, Result::Installed, "Neu", "Alt"},  {{0}, Result::OldKept, "Alt", "Älter"},
      {{1}, Result::OldKept, "Alt", "Älter"}, {{2}, Result::OldKept, "Alt", "Älter"},
      {{3}, Result::OldKept, "Alt", "Älter"}, {{3, 4}, Result::OldLost, "", "Alt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.failing));
    const InstallFolder folder;

    EXPECT_EQ(DatabaseInstaller(FailingOps(c.failing))
                  .Install(folder.fresh, folder.database, folder.copy),
              c.result);
    EXPECT_EQ(InstitutionOf(folder.database), QString::fromUtf8(c.database));
    EXPECT_EQ(InstitutionOf(folder.copy), QString::fromUtf8(c.hardDiskCopy));
    if (c.result != Result::Installed) {
      EXPECT_EQ(InstitutionOf(folder.fresh), u"Neu"_s); // the new file is not lost either
    }
  }
}

TEST(DatabaseInstallerTest, AHotJournalIsRolledBackBeforeAnyMove) {
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  const QString copy = dir.filePath(u"kopie.db"_s);
  const QString fresh = dir.filePath(u"neu.db"_s);
  MakeDatabase(database, u"Alt"_s);
  MakeDatabase(fresh, u"Neu"_s);
  // A program killed in the middle of a write: the file holds half of it, the journal the rest.
  const pid_t writer = fork();
  if (writer == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &db);
    sqlite3_exec(db, "BEGIN; UPDATE InfoTab SET Per_Institution='Halb'", nullptr, nullptr, nullptr);
    sqlite3_db_cacheflush(db);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(QFile::exists(JournalPath(database)));
  ASSERT_TRUE(dir.writeFile(u"kopie.db-journal"_s, "veraltet")); // without its file

  // No journal is left to move, so a crash between two moves cannot part a file from it.
  DatabaseInstaller::FileOps ops = DatabaseInstaller::SystemFileOps();
  QStringList journalsAtMoves;
  const auto move = ops.move;
  ops.move = [&](const QString& from, const QString& to) {
    if (QFile::exists(JournalPath(from))) journalsAtMoves << from;
    return move(from, to);
  };
  EXPECT_EQ(DatabaseInstaller(ops).Install(fresh, database, copy), Result::Installed);
  EXPECT_TRUE(journalsAtMoves.isEmpty()) << journalsAtMoves.join(u' ').toStdString();
  EXPECT_EQ(InstitutionOf(copy), u"Alt"_s);
  EXPECT_EQ(InstitutionOf(database), u"Neu"_s);
  for (const QString& path : {database, copy})
    EXPECT_FALSE(QFile::exists(JournalPath(path)));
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

// A write-back promised for the library that steps aside goes with it; one whose install failed
// keeps its promise.
TEST(DatabaseInstallerTest, TheWriteBackPromisedForTheOldLibraryGoesOnlyWhenTheNewOneIsInPlace) {
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed);
    const InstallFolder folder;
    ASSERT_TRUE(WriteBackMark::Set(folder.database));
    EXPECT_EQ(DatabaseInstaller(installed ? DatabaseInstaller::SystemFileOps() : FailingOps({3}))
                  .Install(folder.fresh, folder.database, folder.copy),
              installed ? Result::Installed : Result::OldKept);
    EXPECT_EQ(QFile::exists(WriteBackMark::PathFor(folder.database)), !installed);
  }
}

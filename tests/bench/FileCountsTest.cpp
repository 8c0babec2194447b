// The counts below the engine that the benchmarks' write paths are judged by: commits that reached
// the disk, syncs and the library's header read past the engine's cache, on the program's own
// connection, with and without the program's watch of its file; and the program's own files.

#include "FileCounts.h"
#include "support/TempDir.h"

#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

struct CountedWork {
  std::string name;
  bool watched; // the file watched as the program's open watches it
  std::function<void(Database&)> work;
  int64_t commits;
  int64_t headerReads;
};

void Insert(Database& db) { db.ExecuteNative(u"INSERT INTO Loans (Copy) VALUES (1)"_s); }

TEST(FileCountsTest, EachCommitThatReachesTheDiskCountsOnceWithItsSyncsAndTheWatchsRead) {
  const CountedWork cases[] = {
      {"a read", false, [](Database& db) { db.ExecuteNative(u"SELECT count(*) FROM Loans"_s); }, 0,
       0},
      {"one write", false, Insert, 1, 0},
      {"two writes in one transaction", false,
       [](Database& db) {
         Transaction transaction(db);
         Insert(db);
         Insert(db);
         transaction.Commit();
       },
       1, 0},
      {"two transactions", false,
       [](Database& db) {
         Insert(db);
         Insert(db);
       },
       2, 0},
      {"a transaction rolled back", false,
       [](Database& db) {
         Transaction transaction(db);
         Insert(db);
       },
       0, 0},
      {"one write, watched", true, Insert, 1, 1},
      {"two transactions, watched", true,
       [](Database& db) {
         Insert(db);
         Insert(db);
       },
       2, 2},
      {"a read, watched", true,
       [](Database& db) { db.ExecuteNative(u"SELECT count(*) FROM Loans"_s); }, 0, 0},
  };
  for (const CountedWork& each : cases) {
    SCOPED_TRACE(each.name);
    const TempDir dir;
    const QString path = dir.filePath(u"library.db"_s);
    // Only connections opened while the layer is held go through it.
    FileCounts files;
    Database db;
    db.Open(path);
    db.ExecuteNative(u"CREATE TABLE Loans (Copy INTEGER)"_s);
    if (each.watched) OpenedLibrary::Remember(db, path);
    files.Reset();
    each.work(db);
    EXPECT_EQ(files.Commits(), each.commits);
    // The DELETE journal mode syncs the journal twice and the library once for each commit.
    EXPECT_EQ(files.Syncs(), 3 * each.commits);
    EXPECT_EQ(files.HeaderReads(), each.headerReads);
    // The engine's syncs are its own, never the program's.
    EXPECT_EQ(files.OwnSyncs(), 0);
    EXPECT_EQ(files.FilesWritten(), 0);
    OpenedLibrary::Forget();
  }
}

// The program's own files are counted where it calls the C library: each file written whole takes
// its name once and syncs itself and its folder; a file looked at by its name counts each time.
TEST(FileCountsTest, TheProgramsOwnFilesCountWithTheirSyncsAndEveryLookByName) {
  const TempDir dir;
  const QString target = dir.filePath(u"tavik.ini"_s);
  FileCounts files;
  ASSERT_TRUE(WholeFileWriter::WriteFile(target, "[Einstellungen]\n"));
  ASSERT_TRUE(WholeFileWriter::WriteFile(target, "[Einstellungen]\nSchule=1\n"));
  EXPECT_EQ(files.FilesWritten(), 2);
  EXPECT_EQ(files.OwnSyncs(), 4);
  EXPECT_EQ(files.Syncs(), 0);
  files.Reset();
  const QByteArray name = QFile::encodeName(target);
  struct stat status {};
  for (int look = 0; look < 3; ++look)
    ASSERT_EQ(::stat(name.constData(), &status), 0);
  EXPECT_EQ(files.CallsByName(), 3);
  EXPECT_EQ(files.FilesWritten(), 0);
  EXPECT_EQ(files.OwnSyncs(), 0);
}

} // namespace

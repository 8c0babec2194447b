// The counts below the engine that the benchmarks' write paths are judged by: commits that reached
// the disk, syncs and the library's header read past the engine's cache, on the program's own
// connection, with and without the program's watch of its file; the program's own files; and the
// bytes of the library's files through the engine and past it.

#include "FileCounts.h"
#include "SystemFileCalls.h"
#include "support/TempDir.h"

#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct CountedWork {
  std::string name;
  bool watched; // the file watched as the program's open watches it
  std::function<void(Database&)> work;
  int64_t commits;
  int64_t headerReads;
};

// The looks at the folders above folder left out while it lives.
class FoldersLeftOut {
public:
  explicit FoldersLeftOut(const QString& folder) {
    SystemFileCalls::LeaveOutFoldersAbove(QFile::encodeName(folder).constData());
  }
  ~FoldersLeftOut() { SystemFileCalls::LeaveOutFoldersAbove(""); }
  FoldersLeftOut(const FoldersLeftOut&) = delete;
  FoldersLeftOut& operator=(const FoldersLeftOut&) = delete;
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

// The looks at the folders above the benchmarks' data are left out, as many as the checkout is
// deep: the engine opening a library there looks at each of them. The folder itself, the files in
// it and a folder beside it whose name begins alike still count.
TEST(FileCountsTest, TheFoldersAboveTheDataAreLeftOutOfTheLooksByName) {
  const TempDir dir;
  const QString data = dir.filePath(u"daten/bench"_s);
  const QString library = data + u"/library.db"_s;
  const QString beside = data + u"-alt"_s;
  ASSERT_TRUE(QDir().mkpath(data));
  ASSERT_TRUE(QDir().mkpath(beside));
  {
    Database db;
    db.Open(library);
    db.ExecuteNative(u"CREATE TABLE Loans (Copy INTEGER)"_s);
  }
  FileCounts files;
  struct stat status {};
  const auto looks = [&](const QString& path) {
    files.Reset();
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return files.CallsByName();
  };
  const auto opening = [&] {
    files.Reset();
    Database db;
    db.Open(library);
    db.ExecuteNative(u"SELECT count(*) FROM Loans"_s);
    return files.CallsByName();
  };
  const int64_t everyLook = opening();
  {
    const FoldersLeftOut leftOut(data);
    for (const QString& above :
         {u"/"_s, dir.path(), QString(dir.path() + u"/"_s), dir.filePath(u"daten"_s)})
      EXPECT_EQ(looks(above), 0) << above.toStdString();
    for (const QString& counted : {data, QString(data + u"/"_s), beside, library})
      EXPECT_EQ(looks(counted), 1) << counted.toStdString();
    // At least the temporary folder, the test's folder and "daten" above the data.
    EXPECT_LE(opening(), everyLook - 3);
  }
  EXPECT_EQ(opening(), everyLook);
}

// The bytes of the library's files count where they pass: through the engine's file layer, or past
// it by the program's own reads and writes (QFile, a copy in the kernel); other files (the settings
// file, a compressed backup) are left out, their sizes being the folder's and the day's.
TEST(FileCountsTest, TheLibrarysBytesCountThroughTheEngineOrPastIt) {
  const TempDir dir;
  const QString path = dir.filePath(u"library.db"_s);
  FileCounts files;
  {
    Database db;
    db.Open(path);
    db.ExecuteNative(u"CREATE TABLE Pages (Bytes BLOB)"_s);
    db.ExecuteNative(u"INSERT INTO Pages VALUES (zeroblob(2000000))"_s);
  }
  const int64_t size = QFileInfo(path).size();
  ASSERT_GT(size, 1 << 20);
  EXPECT_GE(files.BytesWritten(), size);
  EXPECT_EQ(files.OwnBytesWritten(), 0);

  files.Reset();
  {
    Database db;
    db.Open(path);
    db.ExecuteNative(u"SELECT max(instr(Bytes, x'01')) FROM Pages"_s);
  }
  EXPECT_GE(files.BytesRead(), size - 4096);
  EXPECT_EQ(files.OwnBytesRead(), 0);

  files.Reset();
  QFile library(path);
  ASSERT_TRUE(library.open(QIODevice::ReadOnly));
  EXPECT_EQ(library.readAll().size(), size);
  library.close();
  EXPECT_EQ(files.OwnBytesRead(), size);
  EXPECT_EQ(files.BytesRead(), 0);

  files.Reset();
  ASSERT_TRUE(QFile::copy(path, dir.filePath(u"copy.db"_s)));
  ASSERT_TRUE(WholeFileWriter::CopyFile(path, dir.filePath(u"whole.db"_s)));
  EXPECT_EQ(files.OwnBytesRead(), 2 * size);
  // A copy in the kernel counts whole, as its source does; a file written block by block counts
  // from its first MiB on.
  EXPECT_GT(files.OwnBytesWritten(), size + size / 4);
  EXPECT_LT(files.OwnBytesWritten(), 2 * size);

  // The settings file and a compressed backup, whose sizes are the folder's and the day's.
  files.Reset();
  for (const auto& [name, bytes] : {std::pair(u"tavik.ini"_s, QByteArray("[Einstellungen]\n")),
                                    std::pair(u"tavik.gz"_s, QByteArray(size, '\x1f'))}) {
    ASSERT_TRUE(WholeFileWriter::WriteFile(dir.filePath(name), bytes));
    QFile written(dir.filePath(name));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().size(), bytes.size());
  }
  EXPECT_EQ(files.OwnBytesRead(), 0);
  EXPECT_EQ(files.OwnBytesWritten(), 0);
}

} // namespace

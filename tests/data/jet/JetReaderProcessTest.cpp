#include "data/jet/JetReaderProcess.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "support/DiagnosticOutput.h"
#include "support/Fixtures.h"
#include "support/PeakMemory.h"
#include "support/ReaderPrograms.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum class Outcome { Read, Refused, Damaged };

// Reads the file at jetPath into a new database beside it: read, refused by the reader, or
// refused as damaged (a crash or a limit of the reader's process).
Outcome ReadInOwnProcess(const TempDir& dir, const QString& jetPath, int number) {
  const QString target = dir.filePath(u"ziel"_s + QString::number(number) + u".db"_s);
  Database db;
  db.Open(target, true);
  try {
    JetReaderProcess::CopyInto(jetPath, db);
    return Outcome::Read;
  } catch (const DbException& error) {
    return error.Description().startsWith(JetReaderProcess::kDamagedText) ? Outcome::Damaged
                                                                          : Outcome::Refused;
  }
}

// Short limits: an intact fixture reads in well under a second of processor time.
class JetReaderProcessTest : public ::testing::Test {
protected:
  void SetUp() override { JetReaderProcess::SetLimits(3, int64_t{1} << 30); }
  void TearDown() override { JetReaderProcess::SetLimits(120, int64_t{2} << 30); }

  // The memory a read holds, measured from here. The first start of a process costs this
  // program (built with the sanitizers) 100 to 160 MB of its own, once; a read of an intact
  // file pays that first.
  void StartMeasuringMemory() {
    QFile::remove(dir.filePath(u"ziel99.db"_s));
    ASSERT_EQ(ReadInOwnProcess(dir, MdbFixture("testV1997.mdb"), 99), Outcome::Read);
    ResetPeakMemory();
  }

  void ExpectEveryMutatedFileReadOrRefused(int files);

  TempDir dir;
};

TEST_F(JetReaderProcessTest, ReadsAnIntactFileIntoTheTarget) {
  ASSERT_EQ(ReadInOwnProcess(dir, MdbFixture("testV1997.mdb"), 0), Outcome::Read);
  Database db;
  db.Open(dir.filePath(u"ziel0.db"_s), false);
  Statement rows(db, u"SELECT count(*) FROM Table1"_s, Statement::Dialect::Native);
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnInt64(0), 2);
}

// Files the reader library loops on (found by the mutation below) end as refusals, unchanged.
// The library warns once for each row it loops over; the program keeps the last warning for its
// diagnostic output and holds no more of them. The operator reads the German sentence alone.
TEST_F(JetReaderProcessTest, FilesThatHangTheReaderAreRefusedAsDamaged) {
  for (const char* name : {"damaged/hangs-reader-bytes.mdb", "damaged/hangs-reader-page.mdb"}) {
    SCOPED_TRACE(name);
    const QByteArray before = FileSha256(MdbFixture(name));
    ASSERT_FALSE(before.isEmpty());
    StartMeasuringMemory();
    // The reader's memory grows while it loops (some 200 MB in a second of processor time): a
    // second ends it long before its memory limit, whose end the sanitizers would report.
    JetReaderProcess::SetLimits(1, int64_t{1} << 30);
    Database db;
    db.Open(dir.filePath(u"ziel.db"_s), true);
    const DiagnosticOutput diagnostics;
    try {
      JetReaderProcess::CopyInto(MdbFixture(name), db);
      ADD_FAILURE() << "read";
    } catch (const DbException& error) {
      EXPECT_EQ(error.Description(), JetReaderProcess::kDamagedText);
    }
    EXPECT_EQ(DiagnosticOutput::Lines(),
              QStringList{u"Leseprogramm für Access- und Paradox-Dateien, "_s + MdbFixture(name) +
                          u": Warning: mdb_col_to_string called on unsupported data type 0."_s});
    EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
    EXPECT_EQ(FileSha256(MdbFixture(name)), before);
  }
}

// A reader that writes to standard error without end: the program holds a bounded tail of it,
// never the whole (it used to keep everything the reader wrote there).
TEST_F(JetReaderProcessTest, AReaderFloodingStandardErrorCostsTheProgramNoMemory) {
  const QString flooding = dir.filePath(u"flut.sh"_s);
  ASSERT_TRUE(dir.writeFile(u"flut.sh"_s, "#!/bin/sh\necho erste Zeile >&2\n"
                                          "exec yes 'Warnung: Zeile beschaedigt' >&2\n"));
  ASSERT_TRUE(QFile::setPermissions(flooding, QFile::ReadOwner | QFile::ExeOwner));
  StartMeasuringMemory();
  JetReaderProcess::SetProgram(flooding);
  JetReaderProcess::SetLimits(1, int64_t{1} << 30);
  Database db;
  db.Open(dir.filePath(u"ziel.db"_s), true);
  const DiagnosticOutput diagnostics;
  try {
    JetReaderProcess::CopyInto(MdbFixture("testV1997.mdb"), db);
    ADD_FAILURE() << "read";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Description(), JetReaderProcess::kDamagedText);
  }
  EXPECT_EQ(DiagnosticOutput::Lines(),
            QStringList{u"Leseprogramm für Access- und Paradox-Dateien, "_s +
                        MdbFixture("testV1997.mdb") + u": Warnung: Zeile beschaedigt"_s});
  JetReaderProcess::SetProgram(QString());
  EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
}

// A table whose definition names a column twice (one byte of a name changed): the whole-file
// copy of a merge source or a restored Access backup refuses it with the damage message, not with
// the engine's "duplicate column name".
TEST_F(JetReaderProcessTest, AColumnNamedTwiceIsDamage) {
  QFile fixture(MdbFixture("testV1997.mdb"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  QByteArray bytes = fixture.readAll();
  // Table2's columns column1, column2, ...: each name after its length.
  const qsizetype name = bytes.indexOf("\x07"
                                       "column2");
  ASSERT_GT(name, 0);
  bytes[name + 7] = '1';
  ASSERT_TRUE(dir.writeFile(u"doppelt.mdb"_s, bytes));
  Database db;
  db.Open(dir.filePath(u"ziel.db"_s), true);
  try {
    JetReaderProcess::CopyInto(dir.filePath(u"doppelt.mdb"_s), db);
    ADD_FAILURE() << "read";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Description(), JetReaderProcess::kDamagedText);
  }
}

// A target folder without room is named, in German; its file is left as it was before the read.
TEST_F(JetReaderProcessTest, AFullTargetFolderIsNamed) {
  const ReaderProgramInstead fullFolder(WriteFullFolderReader(dir));
  const QString target = dir.filePath(u"ziel.db"_s);
  Database db;
  db.Open(target, true);
  try {
    JetReaderProcess::CopyInto(MdbFixture("testV1997.mdb"), db);
    ADD_FAILURE() << "read";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Description(), u"Der Ordner '"_s + dir.path() + u"' ist voll."_s);
    EXPECT_EQ(error.Code(), SQLITE_FULL);
  }
  Statement tables(db, u"SELECT count(*) FROM sqlite_master"_s, Statement::Dialect::Native);
  ASSERT_TRUE(tables.Step());
  EXPECT_EQ(tables.ColumnInt64(0), 0);
}

// A small file that has not been read in a few seconds of processor time is damaged; a large one
// may take longer, up to the limit.
TEST_F(JetReaderProcessTest, SmallFilesGetAShortTimeLimit) {
  JetReaderProcess::SetLimits(120, int64_t{2} << 30);
  constexpr int64_t kMiB = int64_t{1} << 20;
  const std::pair<int64_t, int> cases[] = {
      {0, 10},        {118784, 10},     {kMiB, 10},        {kMiB + 1, 20},
      {5 * kMiB, 50}, {12 * kMiB, 120}, {500 * kMiB, 120}, {int64_t{8} << 30, 120}};
  for (const auto& [bytes, limitSeconds] : cases)
    EXPECT_EQ(JetReaderProcess::CpuSecondsLimit(bytes), limitSeconds) << bytes;
  JetReaderProcess::SetLimits(3, int64_t{1} << 30);
  EXPECT_EQ(JetReaderProcess::CpuSecondsLimit(kMiB), 3);
}

// Mutated copies of the fixtures with a fixed seed: every one ends read or refused, none takes
// the program down or holds it. The everyday run reads the first 24 (each kind of damage six
// times); the full sweep reads 200.
void JetReaderProcessTest::ExpectEveryMutatedFileReadOrRefused(int files) {
  const char* fixtures[] = {"testV1997.mdb", "fixedTextTestV2000.mdb"};
  std::vector<QByteArray> originals;
  for (const char* name : fixtures) {
    QFile file(MdbFixture(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    originals.push_back(file.readAll());
  }
  // The files are made first, with one generator, so that the seed alone fixes them; the reads
  // then run six at a time.
  std::mt19937 random(18);
  QStringList paths;
  for (int i = 0; i < files; ++i) {
    QByteArray bytes = originals[size_t(i) % originals.size()];
    const auto below = [&random](qsizetype n) {
      return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    switch (i % 4) {
      case 0: // a few bytes anywhere
        for (int k = 0; k < 8; ++k)
          bytes[below(bytes.size())] = char(random());
        break;
      case 1: // bytes of the header and catalogue pages
        for (int k = 0; k < 4; ++k)
          bytes[below(8192)] = char(random());
        break;
      case 2: // a page zeroed or filled
        bytes.replace(below(bytes.size() / 4096) * 4096, 4096,
                      QByteArray(4096, char(i % 8 == 2 ? 0 : 0xff)));
        break;
      case 3: // cut off
        bytes.truncate(4096 + below(bytes.size() - 4096));
        break;
    }
    paths << dir.filePath(u"mutiert"_s + QString::number(i) + u".mdb"_s);
    QFile file(paths.back());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  std::atomic<int> next{0};
  std::atomic<int> outcomes[3] = {};
  const auto worker = [&] {
    for (int i = next++; i < files; i = next++) {
      const Outcome outcome = ReadInOwnProcess(dir, paths[i], i);
      ++outcomes[int(outcome)];
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < 6; ++w)
    workers.emplace_back(worker);
  for (std::thread& w : workers)
    w.join();
  EXPECT_EQ(outcomes[0] + outcomes[1] + outcomes[2], files);
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1] + outcomes[2], 0);
}

TEST_F(JetReaderProcessTest, EveryMutatedFileIsReadOrRefused) {
  ExpectEveryMutatedFileReadOrRefused(24);
}

TEST_F(JetReaderProcessTest, EveryMutatedFileIsReadOrRefusedStress) {
  ExpectEveryMutatedFileReadOrRefused(200);
}

// Only against a test that never ends: far above what a busy machine needs.
constexpr int kHangGuardMs = 120000;

// Waits for the process behind pidfd (pidfd_open) to end, up to the hang guard; true when it has.
bool EndedWithinGuard(int pidfd) {
  pollfd ended{pidfd, POLLIN, 0};
  return poll(&ended, 1, kHangGuardMs) > 0;
}

// Killed while the reader reads (a shutdown, a crash during a user import), the program takes
// the reader with it. The reader in its place here reports its process id through a named pipe
// and would then sleep for an hour, using no processor time.
TEST_F(JetReaderProcessTest, TheReaderEndsWithTheProgramThatStartedIt) {
  const QString fifo = dir.filePath(u"pid"_s);
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString sleeper = dir.filePath(u"schlaeft.sh"_s);
  ASSERT_TRUE(dir.writeFile(u"schlaeft.sh"_s, "#!/bin/sh\necho $$ > '" + QFile::encodeName(fifo) +
                                                  "'\nexec sleep 3600\n"));
  ASSERT_TRUE(QFile::setPermissions(sleeper, QFile::ReadOwner | QFile::ExeOwner));
  const int reported = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reported, 0);
  QProcess program;
  program.start(QStringLiteral(TAVIK_TEST_READER_PARENT),
                {sleeper, dir.filePath(u"tabelle.DB"_s), dir.filePath(u"ziel.db"_s)});
  ASSERT_TRUE(program.waitForStarted());
  pollfd readable{reported, POLLIN, 0};
  const bool started = poll(&readable, 1, kHangGuardMs) > 0;
  char text[32] = {};
  const bool gotPid = started && read(reported, text, sizeof text - 1) > 0;
  close(reported);
  ASSERT_TRUE(gotPid) << "the reader did not start";
  const auto reader = static_cast<pid_t>(std::atoi(text));
  ASSERT_GT(reader, 0);
  const int readerEnd = static_cast<int>(syscall(SYS_pidfd_open, reader, 0));
  ASSERT_GE(readerEnd, 0);

  program.kill();
  ASSERT_TRUE(program.waitForFinished());
  const bool ended = EndedWithinGuard(readerEnd);
  if (!ended) kill(reader, SIGKILL);
  close(readerEnd);
  EXPECT_TRUE(ended) << "the reader runs on after the program ended";
}

// The reader keeps its own memory limit, also when nobody watches it: started here, without the
// program, it refuses a read beyond the limit it is given and reads within it. The program hands
// its limit on.
TEST_F(JetReaderProcessTest, TheReaderKeepsItsOwnMemoryLimit) {
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"1073741824", true}};
  for (const auto& [bytes, read] : cases) {
    SCOPED_TRACE(bytes);
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(JetReaderProcess::kMemoryVariable),
                       QString::fromLatin1(bytes));
    reader.setProcessEnvironment(environment);
    reader.setStandardErrorFile(QProcess::nullDevice());
    const QString target = dir.filePath(u"ziel"_s + QString::fromLatin1(bytes) + u".db"_s);
    reader.start(JetReaderProcess::Program(), {u"--tables"_s, MdbFixture("testV1997.mdb"), target});
    ASSERT_TRUE(reader.waitForStarted());
    const bool finished = reader.waitForFinished(kHangGuardMs);
    if (!finished) reader.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(reader.exitStatus() == QProcess::NormalExit &&
                  reader.exitCode() == JetReaderProcess::kRead,
              read);
  }
  JetReaderProcess::SetLimits(3, 0);
  EXPECT_EQ(ReadInOwnProcess(dir, MdbFixture("testV1997.mdb"), 0), Outcome::Damaged);
}

} // namespace

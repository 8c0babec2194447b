// The library's verdict (LibraryVerdict, read from the disk: the quick and the full integrity
// check, the page accounting, the stored statements, the keys and the title index's own check),
// which the close runs whole before it refreshes the hard-disk copy and the open before staff
// work (a large library without the full check and the title index's own check), on the
// generated large library (argument 1) and on a school's library, a tenth of it (argument 10):
// counter "added_ms", what the verdict takes beyond the quick check the open ran before. The close
// of a school's library may take at most 1 s more; the goals (EngineBench.cpp) sit near today's
// figures, well inside that.

#include "LibraryGenerator.h"

#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "data/schema/LibraryVerdict.h"
#include "data/schema/TitleIndex.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The large library cut to a tenth of its titles with their copies, loans and history, and a
// tenth of its users, then compacted; made once and kept beside it.
QString SchoolLibrary(const QString& large) {
  const QString path = QFileInfo(large).dir().filePath(u"library-v15-a-tenth.db"_s);
  if (QFile::exists(path)) return path;
  const QString partial = path + u".partial"_s;
  QFile::remove(partial);
  QFile::remove(partial + u"-journal"_s);
  QFile::copy(large, partial);
  {
    Database db;
    db.Open(partial, false);
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    {
      Transaction transaction(db);
      TitleIndex::Drop(db);
      const QString titles = QString::number(LibraryGenerator::kTitles / 10);
      const QString users = QString::number(LibraryGenerator::kUsers / 10);
      for (const QString& sql : QStringList{
               u"DELETE FROM BooksTab WHERE BookID > "_s + titles,
               u"DELETE FROM BookKeywordsTab WHERE BookID > "_s + titles,
               u"DELETE FROM InvsTab WHERE BookID > "_s + titles,
               u"DELETE FROM UsersTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupsTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupUsersTab WHERE UserID > "_s + users +
                   u" OR GroupID NOT IN (SELECT GroupID FROM GroupsTab)"_s,
               u"DELETE FROM LendsTab WHERE UserID > "_s + users +
                   u" OR InvID NOT IN (SELECT InvID FROM InvsTab)"_s,
               u"DELETE FROM ReturnsTab WHERE UserID > "_s + users +
                   u" OR InvID > (SELECT max(InvID) FROM InvsTab)"_s,
           })
        db.ExecuteNative(sql);
      TitleIndex::Create(db);
      transaction.Commit();
    }
    db.ExecuteNative(u"VACUUM"_s);
  }
  QFile::rename(partial, path);
  return path;
}

// The verdict read as reading reads it, beyond the quick check the open ran before it.
void MeasureVerdict(benchmark::State& state, LibraryVerdict::Reading reading) {
  const QString large = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
  const QString path = state.range(0) == 1 ? large : SchoolLibrary(large);
  Database db;
  db.Open(path, false);
  double quickSeconds = 0.0;
  double fullSeconds = 0.0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    db.CheckIntact();
    quickSeconds += double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    const LibraryVerdict::State result =
        LibraryVerdict::Of(path, LibraryVerdict::Mend::No, reading);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (result != LibraryVerdict::State::Sound) {
      state.SkipWithError("the library is not sound");
      return;
    }
    state.SetIterationTime(seconds);
    fullSeconds += seconds;
  }
  const double iterations = double(state.iterations());
  state.counters["quick_ms"] = 1000.0 * quickSeconds / iterations;
  state.counters["added_ms"] = 1000.0 * (fullSeconds - quickSeconds) / iterations;
  state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

// The close reads the file whole.
void CloseIntegrityCheck(benchmark::State& state) {
  MeasureVerdict(state, LibraryVerdict::Reading::Whole);
}

// The open reads a large library without the dearest checks (LibraryVerdict::Reading).
void OpenVerdict(benchmark::State& state) {
  MeasureVerdict(state, LibraryVerdict::Reading::AtOpen);
}

BENCHMARK(OpenVerdict)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

BENCHMARK(CloseIntegrityCheck)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

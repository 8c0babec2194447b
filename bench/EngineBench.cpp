// The engine layer beside plain SQLite on one large generated library: walking a record set,
// sorting in the database's collation, and Jet's LIKE. Each engine benchmark runs on the
// program's connection; its plain counterpart on a second, plain SQLite connection to the same
// file.

#include "CopyRecords.h"
#include "EngineSteps.h"
#include "GoalReporter.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "SystemFileCalls.h"

#include "support/SqliteFileShim.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

Database g_engine;
sqlite3* g_plain = nullptr;

// A plain prepared statement on the plain connection.
class PlainQuery {
public:
  explicit PlainQuery(const char* sql) {
    if (sqlite3_prepare_v2(g_plain, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(g_plain));
  }
  ~PlainQuery() { sqlite3_finalize(m_stmt); }
  PlainQuery(const PlainQuery&) = delete;
  PlainQuery& operator=(const PlainQuery&) = delete;

  bool Step() { return sqlite3_step(m_stmt) == SQLITE_ROW; }
  sqlite3_stmt* Get() const { return m_stmt; }

private:
  sqlite3_stmt* m_stmt = nullptr;
};

// Runs an engine statement to its end; the rows it gave.
int64_t RunEngine(const QString& sql) {
  Statement statement(g_engine, sql);
  int64_t rows = 0;
  int64_t sum = 0;
  while (statement.Step()) {
    sum += statement.ColumnInt64(0);
    ++rows;
  }
  benchmark::DoNotOptimize(sum);
  return rows;
}

int64_t RunPlain(const char* sql) {
  PlainQuery query(sql);
  int64_t rows = 0;
  int64_t sum = 0;
  while (query.Step()) {
    sum += sqlite3_column_int64(query.Get(), 0);
    ++rows;
  }
  benchmark::DoNotOptimize(sum);
  return rows;
}

// Fails the benchmark unless its statement gave the rows expected.
void CheckRows(benchmark::State& state, int64_t rows, int64_t expected, const char* what) {
  state.counters[what] = double(rows);
  if (rows == expected) return;
  const std::string error =
      std::to_string(rows) + " " + what + " where " + std::to_string(expected) + " were expected";
  state.SkipWithError(error.c_str());
}

// The titles with "garten" in their title, counted by the plain connection.
int64_t GartenTitles() {
  PlainQuery count("SELECT count(*) FROM BooksTab WHERE Title LIKE '%garten%'");
  return count.Step() ? sqlite3_column_int64(count.Get(), 0) : -1;
}

// Opens a record set over all copies and walks it, every column read into its member; the rows
// walked.
int64_t WalkCopies() {
  CopyRecords copies(&g_engine);
  copies.Open(u"SELECT * FROM InvsTab"_s);
  int64_t rows = 0;
  int64_t sum = 0;
  while (!copies.IsEOF()) {
    sum += copies.m_InvID + copies.m_MCode.size();
    ++rows;
    copies.MoveNext();
  }
  benchmark::DoNotOptimize(sum);
  return rows;
}

// The twin of the walk with plain SQLite: the keys of the rows, then every row with every column.
int64_t PlainKeysThenRows() {
  std::vector<int64_t> keys;
  {
    PlainQuery query("SELECT rowid FROM InvsTab");
    while (query.Step())
      keys.push_back(sqlite3_column_int64(query.Get(), 0));
  }
  PlainQuery query("SELECT * FROM InvsTab");
  sqlite3_stmt* stmt = query.Get();
  const int columns = sqlite3_column_count(stmt);
  int64_t rows = 0;
  int64_t sum = 0;
  while (query.Step()) {
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          sum += sqlite3_column_int64(stmt, c);
          break;
        case SQLITE_FLOAT:
          sum += int64_t(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_TEXT:
          sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                   sqlite3_column_bytes(stmt, c))
                     .size();
          break;
        default:
          break;
      }
    }
    ++rows;
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(keys.data());
  return rows;
}

// The engine's work beside its plain twin, in turns (PairedRuns.h): counters "ratio", "ms" and
// "twin_ms", and in the counted pass "instructions" (InstructionCount.h), those of the engine's
// run. Both must give the rows expected.
void BesidePlainTwin(benchmark::State& state, const std::function<int64_t()>& engine,
                     const std::function<int64_t()>& plain, int64_t expected, const char* what) {
  InstructionCount count;
  int64_t rows = 0;
  int64_t plainRows = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs([&] { return ElapsedMs([&] { count.Measure([&] { rows = engine(); }); }); },
                       [&] { return ElapsedMs([&] { plainRows = plain(); }); }, 5);
  }
  count.Report(state);
  ReportPairs(state, runs);
  CheckRows(state, plainRows, expected, "plain_rows");
  CheckRows(state, rows, expected, what);
}

// Counter "engine_steps", the engine's steps of one more walk (EngineSteps.h); the instructions
// also see the cells put into the members.
void RecordSetWalkCopies(benchmark::State& state) {
  BesidePlainTwin(state, WalkCopies, PlainKeysThenRows, LibraryGenerator::kCopies, "rows");
  ReportEngineSteps(state, g_engine, [] { WalkCopies(); });
}

// The German collation beside SQLite's NOCASE: its comparisons run inside the engine, where its
// steps do not see them, and count in the instructions.
void OrderByTitleJet(benchmark::State& state) {
  BesidePlainTwin(
      state, [] { return RunEngine(u"SELECT BookID FROM BooksTab ORDER BY Title"_s); },
      [] { return RunPlain("SELECT BookID FROM BooksTab ORDER BY Title COLLATE NOCASE"); },
      LibraryGenerator::kTitles, "rows");
}

// Jet's LIKE beside SQLite's; the matching of each title, too, runs inside the engine.
void LikeScanJet(benchmark::State& state) {
  BesidePlainTwin(
      state, [] { return RunEngine(u"SELECT BookID FROM BooksTab WHERE Title LIKE '*garten*'"_s); },
      [] { return RunPlain("SELECT BookID FROM BooksTab WHERE Title LIKE '%garten%'"); },
      GartenTitles(), "found");
}

BENCHMARK(RecordSetWalkCopies)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OrderByTitleJet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LikeScanJet)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
  // Every connection of the program goes through the file layer that counts its commits, syncs
  // and reads (FileCounts.h).
  SqliteFileShim::Hold();
  // Its looks at the folders above the benchmarks' data count as many as the checkout is deep.
  SystemFileCalls::LeaveOutFoldersAbove(TAVIK_BENCH_DATA_DIR);
  const int result = GoalReporter::Main(argc, argv, InstructionCount::Pass(), [] {
    QElapsedTimer timer;
    timer.start();
    const QString path = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
    std::printf("Library %s ready after %.1f s\n", path.toUtf8().constData(),
                timer.elapsed() / 1000.0);
    g_engine.Open(path, false);
    if (sqlite3_open_v2(path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
      std::fprintf(stderr, "Cannot open %s\n", path.toUtf8().constData());
      return std::optional<std::vector<GoalReporter::Goal>>();
    }
    // The goals of every benchmark of this program. Each time goal is a ratio to a twin measured
    // in turns in the same run; the times themselves are shown.
    std::vector<GoalReporter::Goal> goals = {
        {"open a record set over all 400,000 copies and walk it vs plain keys and rows",
         "RecordSetWalkCopies", "ratio", 2.0},
        GoalReporter::Shown("open a record set over all 400,000 copies and walk it, ms",
                            "RecordSetWalkCopies", "ms"),
        {"open a record set over all 400,000 copies and walk it: the engine's steps",
         "RecordSetWalkCopies", "engine_steps", 16'400'000},
        {"open a record set over all 400,000 copies and walk it: instructions",
         "RecordSetWalkCopies", GoalReporter::kInstructions, 5'100'000'000},
        // The sort and LIKE run the same statement as their twins, only the comparison differs;
        // where two busy cores share a cache the German comparison swings more than NOCASE, so
        // their instructions, which count the comparisons, decide and the ratios are shown.
        GoalReporter::Shown("sort 200,000 titles, German collation vs NOCASE (instructions decide)",
                            "OrderByTitleJet", "ratio"),
        GoalReporter::Shown("sort 200,000 titles, German collation, ms", "OrderByTitleJet", "ms"),
        {"sort 200,000 titles, German collation: instructions", "OrderByTitleJet",
         GoalReporter::kInstructions, 1'530'000'000},
        GoalReporter::Shown(
            "LIKE '*garten*' over all titles vs SQLite's LIKE (instructions decide)", "LikeScanJet",
            "ratio"),
        GoalReporter::Shown("LIKE '*garten*' over all titles, ms", "LikeScanJet", "ms"),
        {"LIKE '*garten*' over all titles: instructions", "LikeScanJet",
         GoalReporter::kInstructions, 237'000'000},
        {"import a keyword file of 5,000 lines vs plain inserts", "PickListImportKeywordFile",
         "ratio", 10},
        GoalReporter::Shown("import a keyword file of 5,000 lines, ms", "PickListImportKeywordFile",
                            "ms"),
        {"import a keyword file of 5,000 lines: the engine's steps", "PickListImportKeywordFile",
         "engine_steps", 1'150'000},
        // The start and the close: the program's time over its twin's (StartBench.cpp), the start
        // after another workstation's day, so that it judges the library. A school's library is
        // judged whole at the open; a large one as the open reads it, the rest of its whole
        // judgement beside the work, measured too. The counts of the start and the close move
        // with every check the open or the close adds or drops: such a change sets them anew here.
        // The large library's start with the check beside the work and its close read and write
        // the 231 MB file for seconds, as their twins do, and a busy disk meets them unevenly:
        // their goals keep room for it, and their counts (steps, bytes read, syncs) decide.
        {"start: school's library (a tenth) vs the plain whole reading of the verdict",
         "StartAndClose/10", "open_ratio", 1.5},
        // The open's CPU time takes in what the check beside the work (a thread of its own) runs
        // meanwhile, as much as the machine lets it.
        {"start: large library vs the plain reading of the open's verdict", "StartAndClose/1",
         "open_ratio", 2.0},
        {"start: large library with the check beside the work vs the plain whole reading",
         "StartAndClose/1", "whole_ratio", 2.2},
        GoalReporter::Shown("start: school's library, ms", "StartAndClose/10", "open_ms"),
        GoalReporter::Shown("start: large library, ms", "StartAndClose/1", "open_ms"),
        GoalReporter::Shown("start: large library, the check beside the work, ms",
                            "StartAndClose/1", "beside_ms"),
        {"start: the engine's steps of the open, school's library", "StartAndClose/10",
         "open_steps", 9'300'000},
        {"start: the engine's steps of the open and the check beside it, large library",
         "StartAndClose/1", "open_steps", 214'500'000},
        {"start: library read by the open, school's library, times its size", "StartAndClose/10",
         "open_reads", 1.13},
        {"start: library read by the open and the check beside it, large library, times its size",
         "StartAndClose/1", "open_reads", 4.72},
        {"close: school's library vs the plain whole reading, a plain copy and its reading",
         "StartAndClose/10", "close_ratio", 1.8},
        {"close: large library vs the plain whole reading, a plain copy and its reading",
         "StartAndClose/1", "close_ratio", 2.5},
        GoalReporter::Shown("close: school's library, ms", "StartAndClose/10", "close_ms"),
        GoalReporter::Shown("close: large library, ms", "StartAndClose/1", "close_ms"),
        {"close: the engine's steps of the close, school's library", "StartAndClose/10",
         "close_steps", 18'000'000},
        {"close: the engine's steps of the close, large library", "StartAndClose/1", "close_steps",
         253'400'000},
        {"close: library and copy read, school's library, times its size", "StartAndClose/10",
         "close_reads", 3.15},
        {"close: library and copy read, large library, times its size", "StartAndClose/1",
         "close_reads", 8.06},
        {"the verdict read whole, school's library, vs its reads done plainly", "JudgeLibrary/10",
         "ratio", 1.5},
        {"the verdict as the open reads, large library, vs its reads done plainly",
         "JudgeLibrary/1", "ratio", 1.6},
        GoalReporter::Shown("the verdict read whole, school's library, ms", "JudgeLibrary/10",
                            "ms"),
        GoalReporter::Shown("the verdict as the open reads, large library, ms", "JudgeLibrary/1",
                            "ms"),
        {"the verdict as the open reads, large library: library read, times its size",
         "JudgeLibrary/1", "reads", 2.9},
        {"the verdict read whole, school's library: the engine's steps", "JudgeLibrary/10",
         "engine_steps", 9'000'000},
        {"the verdict as the open reads, large library: the engine's steps", "JudgeLibrary/1",
         "engine_steps", 98'600'000},
        GoalReporter::Exactly("the verdict read whole, school's library: statements",
                              "JudgeLibrary/10", "statements", 199),
        GoalReporter::Exactly("the verdict as the open reads, large library: statements",
                              "JudgeLibrary/1", "statements", 203),
        {"the verdict read whole, school's library: library read, times its size",
         "JudgeLibrary/10", "reads", 1.05},
        // A start right after a maintained close, nothing committed since: the file read once for
        // its digest instead of judged.
        {"start after the close, unchanged: the engine's steps, school's library",
         "StartAndClose/10", "unchanged_open_steps", 284'000},
        {"start after the close, unchanged: the engine's steps, large library", "StartAndClose/1",
         "unchanged_open_steps", 2'550'000},
        {"start after the close, unchanged: library read, school's library, times its size",
         "StartAndClose/10", "unchanged_open_reads", 1.14},
        {"start after the close, unchanged: library read, large library, times its size",
         "StartAndClose/1", "unchanged_open_reads", 1.11},
    };
    // What the start and the close ask of the files, each at today's figure exactly
    // (GoalReporter::Path): a sound library's start commits once, the state its work begins (three
    // syncs of the engine); the close writes three files of its own, the hard-disk copy and its
    // record among them, and reads the library through the engine for its judgement and its copy.
    // A look by name more, a read of the library past the engine or a sync more misses.
    using Counts = GoalReporter::PathCounts;
    for (const std::vector<GoalReporter::Goal>& path : {
             GoalReporter::Path("start: school's library", "StartAndClose/10",
                                Counts{{1, 3, 8, 0, 0, 233}, 16'745'640, 16'924, 65'536, 0},
                                "open_"),
             GoalReporter::Path("start: large library", "StartAndClose/1",
                                Counts{{1, 3, 9, 0, 0, 313}, 1'039'460'172, 16'924, 65'536, 0},
                                "open_"),
             GoalReporter::Path(
                 "start after the close, unchanged: school's library", "StartAndClose/10",
                 Counts{{1, 3, 9, 0, 0, 228}, 16'774'384, 16'924, 49'152, 0}, "unchanged_open_"),
             GoalReporter::Path(
                 "start after the close, unchanged: large library", "StartAndClose/1",
                 Counts{{1, 3, 9, 0, 0, 228}, 243'975'408, 16'924, 49'152, 0}, "unchanged_open_"),
             GoalReporter::Path("close: school's library", "StartAndClose/10",
                                Counts{{0, 0, 10, 3, 4, 119}, 46'318'600, 0, 114'688, 15'396'864},
                                "close_"),
             GoalReporter::Path(
                 "close: large library", "StartAndClose/1",
                 Counts{{0, 0, 10, 3, 4, 121}, 1'773'310'984, 0, 114'688, 231'014'400}, "close_"),
         })
      goals.insert(goals.end(), path.begin(), path.end());
    for (const std::vector<GoalReporter::Goal>& writes : {
             GoalReporter::Writes("import a keyword file of 5,000 lines",
                                  "PickListImportKeywordFile", {1, 3, 1, 0, 0, 10}),
         })
      goals.insert(goals.end(), writes.begin(), writes.end());
    return std::optional<std::vector<GoalReporter::Goal>>(goals);
  });
  sqlite3_close(g_plain);
  g_engine.Close();
  return result;
}

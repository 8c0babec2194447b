// The engine layer beside plain SQLite on one large generated library: walking a record set,
// sorting in the database's collation, and Jet's LIKE. Each engine benchmark runs on the
// program's connection; its plain counterpart on a second, plain SQLite connection to the same
// file.

#include "CopyRecords.h"
#include "EngineSteps.h"
#include "GoalReporter.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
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

// Counter "engine_steps", the engine's steps of one more walk (EngineSteps.h); in the counted
// pass "instructions" (InstructionCount.h), which also see the cells put into the members.
void RecordSetWalkCopies(benchmark::State& state) {
  InstructionCount count;
  int64_t rows = 0;
  for (auto _ : state) {
    const InstructionCount::Collecting counting(count);
    rows = WalkCopies();
  }
  count.Report(state);
  CheckRows(state, rows, LibraryGenerator::kCopies, "rows");
  ReportEngineSteps(state, g_engine, [] { WalkCopies(); });
}

// The same with plain SQLite: the keys of the rows, then every row with every column.
void PlainKeysThenRows(benchmark::State& state) {
  int64_t rows = 0;
  for (auto _ : state) {
    std::vector<int64_t> keys;
    {
      PlainQuery query("SELECT rowid FROM InvsTab");
      while (query.Step())
        keys.push_back(sqlite3_column_int64(query.Get(), 0));
    }
    PlainQuery query("SELECT * FROM InvsTab");
    sqlite3_stmt* stmt = query.Get();
    const int columns = sqlite3_column_count(stmt);
    rows = 0;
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
  }
  CheckRows(state, rows, LibraryGenerator::kCopies, "rows");
}

// Counter "instructions" in the counted pass (InstructionCount.h): the collation's comparisons
// run inside the engine, where its steps do not see them.
void OrderByTitleJet(benchmark::State& state) {
  InstructionCount count;
  int64_t rows = 0;
  for (auto _ : state) {
    const InstructionCount::Collecting counting(count);
    rows = RunEngine(u"SELECT BookID FROM BooksTab ORDER BY Title"_s);
  }
  count.Report(state);
  CheckRows(state, rows, LibraryGenerator::kTitles, "rows");
}

void PlainOrderByTitleNocase(benchmark::State& state) {
  int64_t rows = 0;
  for (auto _ : state)
    rows = RunPlain("SELECT BookID FROM BooksTab ORDER BY Title COLLATE NOCASE");
  CheckRows(state, rows, LibraryGenerator::kTitles, "rows");
}

// Counter "instructions" in the counted pass, as the matching of each title runs inside the engine.
void LikeScanJet(benchmark::State& state) {
  InstructionCount count;
  int64_t found = 0;
  for (auto _ : state) {
    const InstructionCount::Collecting counting(count);
    found = RunEngine(u"SELECT BookID FROM BooksTab WHERE Title LIKE '*garten*'"_s);
  }
  count.Report(state);
  CheckRows(state, found, GartenTitles(), "found");
}

void PlainLikeScan(benchmark::State& state) {
  int64_t found = 0;
  for (auto _ : state)
    found = RunPlain("SELECT BookID FROM BooksTab WHERE Title LIKE '%garten%'");
  CheckRows(state, found, GartenTitles(), "found");
}

BENCHMARK(RecordSetWalkCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainKeysThenRows)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderByTitleJet)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(PlainOrderByTitleNocase)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(LikeScanJet)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLikeScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QElapsedTimer timer;
  timer.start();
  const QString path = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
  std::printf("Library %s ready after %.1f s\n", path.toUtf8().constData(),
              timer.elapsed() / 1000.0);

  g_engine.Open(path, false);
  if (sqlite3_open_v2(path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "Cannot open %s\n", path.toUtf8().constData());
    return 1;
  }

  const std::vector<GoalReporter::Goal> goals{
      {"open a record set over all 400,000 copies and walk it vs plain keys and rows",
       "RecordSetWalkCopies", "PlainKeysThenRows", "", 2.0},
      {"open a record set over all 400,000 copies and walk it: the engine's steps",
       "RecordSetWalkCopies", "", "engine_steps", 16'400'000},
      {"open a record set over all 400,000 copies and walk it: instructions", "RecordSetWalkCopies",
       "", GoalReporter::kInstructions, 5'100'000'000},
      {"sort 200,000 titles, German collation vs NOCASE", "OrderByTitleJet",
       "PlainOrderByTitleNocase", "", 1.5},
      {"LIKE '*garten*' over all titles vs SQLite's LIKE", "LikeScanJet", "PlainLikeScan", "", 2.0},
      {"sort 200,000 titles, German collation: instructions", "OrderByTitleJet", "",
       GoalReporter::kInstructions, 1'530'000'000},
      {"LIKE '*garten*' over all titles: instructions", "LikeScanJet", "",
       GoalReporter::kInstructions, 237'000'000},
      {"compress the library to a backup vs gzip -6 (ratio)", "CompressBackupBesideGzip", "",
       "ratio", 1.2},
      {"import a keyword file of 5,000 lines vs plain inserts (ratio)", "PickListImportKeywordFile",
       "", "ratio", 10},
      {"import a keyword file of 5,000 lines: the engine's steps", "PickListImportKeywordFile", "",
       "engine_steps", 1'150'000},
      // The start's goals: the start before this round's checks of the open (57-68 ms, 0.92-1.05 s)
      // and 0.3 s more on a school's library, twice it on the large one.
      {"start: the open as the program starts it, school's library (a tenth)", "StartAndClose/10",
       "", "", 360},
      {"start: the open as the program starts it, large library", "StartAndClose/1", "", "", 2100},
      {"start: the engine's steps of the open, school's library", "StartAndClose/10", "",
       "open_steps", 8'300'000},
      {"start: the engine's steps of the open, large library", "StartAndClose/1", "", "open_steps",
       88'900'000},
      {"start: library read by the open, school's library, times its size", "StartAndClose/10", "",
       "open_reads", 1.13},
      {"start: library read by the open, large library, times its size", "StartAndClose/1", "",
       "open_reads", 2.76},
      {"close: the maintained close, school's library (a tenth), ms", "StartAndClose/10", "",
       "close_ms", 1000},
      {"close: the maintained close, large library, ms", "StartAndClose/1", "", "close_ms", 20000},
      // The close's goals sit about 5% above its counts with the verdict's relations (the library
      // and its copy read whole).
      {"close: the engine's steps of the close, school's library", "StartAndClose/10", "",
       "close_steps", 18'000'000},
      {"close: the engine's steps of the close, large library", "StartAndClose/1", "",
       "close_steps", 253'400'000},
      {"close: library and copy read, school's library, times its size", "StartAndClose/10", "",
       "close_reads", 3.15},
      {"close: library and copy read, large library, times its size", "StartAndClose/1", "",
       "close_reads", 8.06},
  };
  GoalReporter reporter(goals, InstructionCount::Pass());
  reporter.RunBenchmarks();
  const bool met = reporter.PrintGoals();
  benchmark::Shutdown();

  sqlite3_close(g_plain);
  g_engine.Close();
  return met ? 0 : 1;
}

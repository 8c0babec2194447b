// The table of figures beside their goals that ends every benchmark program (and so scripts/bench),
// run on tiny benchmarks of one iteration whose times are set by hand: the table's logic, not the
// machine's speed.

#include "GoalReporter.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class GoalReporterTest : public testing::Test {
protected:
  void SetUp() override {
    Register("TwoMilliseconds", 0.002);
    Register("PlainOneMillisecond", 0.001);
    Register("FailsItsCheck", 0.001, "unexpected counts");
    qputenv("TAVIK_BENCH_SUMMARY", QFile::encodeName(m_dir.filePath(u"summary"_s)));
  }
  void TearDown() override {
    qunsetenv("TAVIK_BENCH_SUMMARY");
    benchmark::SetBenchmarkFilter(m_filter);
    benchmark::ClearRegisteredBenchmarks();
  }

  // A benchmark of one iteration that takes the time given and counts 5 rows; it fails its result
  // check when a failure is given.
  static void Register(const char* name, double seconds, const char* failure = nullptr) {
    benchmark::RegisterBenchmark(name,
                                 [seconds, failure](benchmark::State& state) {
                                   for (auto _ : state)
                                     state.SetIterationTime(seconds);
                                   state.counters["rows"] = 5;
                                   if (failure != nullptr) state.SkipWithError(failure);
                                 })
        ->Iterations(1)
        ->UseManualTime();
  }

  // Runs the benchmarks the filter selects and prints the goals' table: whether every goal was
  // met, and the rows the table added to the summary.
  std::pair<bool, std::string> Run(const std::vector<GoalReporter::Goal>& goals,
                                   const std::string& filter,
                                   GoalReporter::Pass pass = GoalReporter::Pass::Timed) {
    QFile::remove(m_dir.filePath(u"summary"_s));
    benchmark::SetBenchmarkFilter(filter);
    GoalReporter reporter(goals, pass);
    std::ostringstream console;
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&console);
    reporter.RunBenchmarks();
    const bool met = reporter.PrintGoals();
    return {met, m_dir.readFile(u"summary"_s).toStdString()};
  }

private:
  TempDir m_dir;
  const std::string m_filter = benchmark::GetBenchmarkFilter();
};

TEST_F(GoalReporterTest, AGoalWithoutAFigureIsMissedUnlessTheFilterLeftItOut) {
  const auto shown = [](const char* benchmark) { return GoalReporter::Shown("time", benchmark); };
  const struct {
    GoalReporter::Goal goal;
    std::string filter;
    bool met;
    std::string shown; // in the goal's row; "" for no row
  } cases[] = {
      {{"counter", "TwoMilliseconds", "rows", 5}, "", true, "      5.00       5.00  \n"},
      {{"counter over its goal", "TwoMilliseconds", "rows", 4.5}, "", false, "(missed)"},
      // A time is shown, never judged: a slower machine makes it longer.
      {shown("TwoMilliseconds"), "", true, "   2.00 ms          -\n"},
      {shown("FailsItsCheck"), "", true,
       "not measured          -  (FailsItsCheck failed: unexpected counts)"},
      {{"checked", "FailsItsCheck", "rows", 1000},
       "",
       false,
       "not measured     1000    (missed: FailsItsCheck failed: unexpected counts)"},
      {{"renamed", "ThreeMilliseconds", "rows", 1000},
       "",
       false,
       "(missed: ThreeMilliseconds did not run)"},
      {{"renamed counter", "TwoMilliseconds", "pages", 10},
       "",
       false,
       "(missed: TwoMilliseconds reported no counter pages)"},
      // The filter selects a benchmark that no longer exists.
      {{"renamed", "ThreeMilliseconds", "rows", 1000}, "Three", false, "did not run"},
      {{"checked", "FailsItsCheck", "rows", 1000}, "Fails|Two", false, "failed"},
      // Left out by the filter: no row.
      {{"counter", "TwoMilliseconds", "rows", 5}, "Plain", true, ""},
      {{"checked", "FailsItsCheck", "rows", 1000}, "-Fails", true, ""},
      {{"counter", "TwoMilliseconds", "rows", 5}, "all", true, "5.00"},
      // Anchored filters, matched as the library matches them: against the full name with the
      // benchmark's options ("TwoMilliseconds/iterations:1/manual_time").
      {{"counter", "TwoMilliseconds", "rows", 5}, "^TwoMilliseconds$", true, ""},
      {{"counter", "TwoMilliseconds", "rows", 5}, "^TwoMilliseconds/", true, "5.00"},
      {{"counter", "TwoMilliseconds", "rows", 5},
       "^TwoMilliseconds/iterations:1/manual_time$",
       true,
       "5.00"},
      {{"checked", "FailsItsCheck", "rows", 1000}, "-^FailsItsCheck$", false, "failed"},
      {{"checked", "FailsItsCheck", "rows", 1000}, "-manual_time$", true, ""},
      {{"renamed", "ThreeMilliseconds", "rows", 1000}, "^ThreeMilliseconds$", false, "did not run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goal.figure + " / filter " + c.filter);
    const auto [met, rows] = Run({c.goal}, c.filter);
    EXPECT_EQ(met, c.met);
    if (c.shown.empty()) {
      EXPECT_EQ(rows, "");
    } else {
      EXPECT_EQ(rows.rfind(c.goal.figure + " ", 0), 0u) << rows;
      EXPECT_NE(rows.find(c.shown), std::string::npos) << rows;
      EXPECT_EQ(rows.find('\n'), rows.size() - 1) << rows;
    }
  }
}

// The library's own way to learn the names lists them and ends well, before the program prepares
// anything (a generated library) and without judging a goal.
TEST_F(GoalReporterTest, ListingTheBenchmarksPreparesAndJudgesNothing) {
  static char program[] = "bench";
  static char list[] = "--benchmark_list_tests";
  static char listTrue[] = "--benchmark_list_tests=true";
  static char listOff[] = "--benchmark_list_tests=off";
  static char filter[] = "--benchmark_filter=Two";
  const struct {
    std::vector<char*> arguments;
    bool prepared;
  } cases[] = {
      {{program, list}, false},
      {{program, filter, listTrue}, false},
      {{program, list, listOff, filter}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments.back()));
    std::vector<char*> argv = c.arguments;
    argv.push_back(nullptr);
    bool prepared = false;
    testing::internal::CaptureStdout();
    const int result = GoalReporter::Main(static_cast<int>(c.arguments.size()), argv.data(),
                                          GoalReporter::Pass::Timed, [&] {
                                            prepared = true;
                                            return std::optional<std::vector<GoalReporter::Goal>>(
                                                {{"counter", "TwoMilliseconds", "rows", 5}});
                                          });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(prepared, c.prepared);
    EXPECT_EQ(printed.find("TwoMilliseconds/iterations:1/manual_time\n") != std::string::npos,
              !c.prepared)
        << printed;
  }
}

// A benchmark's instruction count is judged only in the run under callgrind, where times mean
// nothing, and that run runs only the benchmarks of such goals the filter selects, one iteration
// each (each counts from a warm-up of its own, not from the benchmarks before it). A count of a part
// of the work ("paint_instructions") belongs to it as well.
TEST_F(GoalReporterTest, InstructionCountsAreJudgedOnlyInTheCountedPass) {
  static int runs = 0;
  static int otherRuns = 0;
  static int64_t iterations = 0;
  benchmark::RegisterBenchmark("CountsInstructions", [](benchmark::State& state) {
    for (auto _ : state)
      benchmark::DoNotOptimize(runs);
    ++runs;
    iterations = state.iterations();
    state.counters[GoalReporter::kInstructions] = 1000;
  });
  benchmark::RegisterBenchmark("CountsOthers", [](benchmark::State& state) {
    for (auto _ : state)
      benchmark::DoNotOptimize(otherRuns);
    ++otherRuns;
    state.counters["paint_instructions"] = 10;
  });
  const GoalReporter::Goal time{"rows", "TwoMilliseconds", "rows", 5};
  const GoalReporter::Goal other{"other count", "CountsOthers", "paint_instructions", 10};
  const auto counted = [](double goal) {
    return GoalReporter::Goal{"count", "CountsInstructions", GoalReporter::kInstructions, goal};
  };
  using Pass = GoalReporter::Pass;
  const struct {
    Pass pass;
    double goal;
    std::string filter;
    bool met;
    std::string shown; // in a row
    size_t rows;
    bool ran;      // CountsInstructions
    bool otherRan; // CountsOthers
  } cases[] = {
      {Pass::Timed, 999, "", true, "rows ", 1, true, true},
      {Pass::Counted, 1000, "", true, "count ", 2, true, true},
      {Pass::Counted, 999, "", false, "(missed)", 2, true, true},
      {Pass::Counted, 999, "Two", true, "", 0, false, false},
      // Only what the filter selects runs: each count starts from its own warm-up.
      {Pass::Counted, 999, "-^CountsInstructions$", true, "other count", 1, false, true},
      {Pass::Counted, 999, "^CountsInstructions$", false, "(missed)", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pass == Pass::Timed ? "timed" : "counted") + " / filter " +
                 c.filter);
    runs = 0;
    otherRuns = 0;
    const auto [met, rows] = Run({time, counted(c.goal), other}, c.filter, c.pass);
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(runs > 0, c.ran);
    EXPECT_EQ(otherRuns > 0, c.otherRan);
    if (c.ran && c.pass == Pass::Counted) {
      EXPECT_EQ(runs, 1);
      EXPECT_EQ(iterations, 1);
    }
    EXPECT_NE(rows.find(c.shown), std::string::npos) << rows;
    EXPECT_EQ(size_t(std::count(rows.begin(), rows.end(), '\n')), c.rows) << rows;
  }
}

} // namespace

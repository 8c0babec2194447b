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
                                   for (auto _ : state) state.SetIterationTime(seconds);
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
  const struct {
    GoalReporter::Goal goal;
    std::string filter;
    bool met;
    std::string shown; // in the goal's row; "" for no row
  } cases[] = {
      {{"time", "TwoMilliseconds", "", "", 3}, "", true, "2.00 ms     3.00 ms\n"},
      {{"time over its goal", "TwoMilliseconds", "", "", 1.5}, "", false, "(missed)"},
      {{"ratio", "TwoMilliseconds", "PlainOneMillisecond", "", 2.5}, "", true, "2.00x"},
      {{"counter", "TwoMilliseconds", "", "rows", 5}, "", true, "5.00"},
      {{"checked", "FailsItsCheck", "", "", 1000}, "", false,
       "not measured  1000.00 ms  (missed: FailsItsCheck failed: unexpected counts)"},
      {{"twin checked", "TwoMilliseconds", "FailsItsCheck", "", 1000}, "", false,
       "(missed: FailsItsCheck failed: unexpected counts)"},
      {{"renamed", "ThreeMilliseconds", "", "", 1000}, "", false,
       "(missed: ThreeMilliseconds did not run)"},
      {{"renamed twin", "TwoMilliseconds", "PlainTwo", "", 2.5}, "", false,
       "(missed: PlainTwo did not run)"},
      {{"renamed counter", "TwoMilliseconds", "", "pages", 10}, "", false,
       "(missed: TwoMilliseconds reported no counter pages)"},
      // The filter selects a benchmark that no longer exists.
      {{"renamed", "ThreeMilliseconds", "", "", 1000}, "Three", false, "did not run"},
      {{"checked", "FailsItsCheck", "", "", 1000}, "Fails|Two", false, "failed"},
      // Left out by the filter: no row.
      {{"time", "TwoMilliseconds", "", "", 3}, "Plain", true, ""},
      {{"ratio", "TwoMilliseconds", "PlainOneMillisecond", "", 2.5}, "Two", true, ""},
      {{"checked", "FailsItsCheck", "", "", 1000}, "-Fails", true, ""},
      {{"time", "TwoMilliseconds", "", "", 3}, "all", true, "2.00 ms"},
      // Anchored filters, matched as the library matches them: against the full name with the
      // benchmark's options ("TwoMilliseconds/iterations:1/manual_time").
      {{"time", "TwoMilliseconds", "", "", 3}, "^TwoMilliseconds$", true, ""},
      {{"time", "TwoMilliseconds", "", "", 3}, "^TwoMilliseconds/", true, "2.00 ms"},
      {{"time", "TwoMilliseconds", "", "", 3}, "^TwoMilliseconds/iterations:1/manual_time$", true,
       "2.00 ms"},
      {{"checked", "FailsItsCheck", "", "", 1000}, "-^FailsItsCheck$", false, "failed"},
      {{"checked", "FailsItsCheck", "", "", 1000}, "-manual_time$", true, ""},
      {{"renamed", "ThreeMilliseconds", "", "", 1000}, "^ThreeMilliseconds$", false,
       "did not run"},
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

// A benchmark's instruction count is judged only in the run under callgrind, where times mean
// nothing, and that run runs only the benchmarks of such goals, one iteration each: all of them
// once the filter selects one, as a count depends on the benchmarks before it.
TEST_F(GoalReporterTest, InstructionCountsAreJudgedOnlyInTheCountedPass) {
  static int runs = 0;
  static int otherRuns = 0;
  static int64_t iterations = 0;
  benchmark::RegisterBenchmark("CountsInstructions", [](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(runs);
    ++runs;
    iterations = state.iterations();
    state.counters[GoalReporter::kInstructions] = 1000;
  });
  benchmark::RegisterBenchmark("CountsOthers", [](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(otherRuns);
    ++otherRuns;
    state.counters[GoalReporter::kInstructions] = 10;
  });
  const GoalReporter::Goal time{"time", "TwoMilliseconds", "", "", 3};
  const GoalReporter::Goal other{"other count", "CountsOthers", "", GoalReporter::kInstructions, 10};
  const auto counted = [](double goal) {
    return GoalReporter::Goal{"count", "CountsInstructions", "", GoalReporter::kInstructions, goal};
  };
  using Pass = GoalReporter::Pass;
  const struct {
    Pass pass;
    double goal;
    std::string filter;
    bool met;
    std::string shown; // in a row
    size_t rows;
    bool ran;          // CountsInstructions (in the counted pass once, as CountsOthers)
  } cases[] = {
      {Pass::Timed, 999, "", true, "time ", 1, true},
      {Pass::Counted, 1000, "", true, "count ", 2, true},
      {Pass::Counted, 999, "", false, "(missed)", 2, true},
      {Pass::Counted, 999, "Two", true, "", 0, false},
      // Runs as in the whole pass, judged as selected.
      {Pass::Counted, 999, "-^CountsInstructions$", true, "other count", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pass == Pass::Timed ? "timed" : "counted") + " / filter " +
                 c.filter);
    runs = 0;
    otherRuns = 0;
    const auto [met, rows] = Run({time, counted(c.goal), other}, c.filter, c.pass);
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(runs > 0, c.ran);
    if (c.ran && c.pass == Pass::Counted) {
      EXPECT_EQ(runs, 1);
      EXPECT_EQ(otherRuns, 1);
      EXPECT_EQ(iterations, 1);
    }
    EXPECT_NE(rows.find(c.shown), std::string::npos) << rows;
    EXPECT_EQ(size_t(std::count(rows.begin(), rows.end(), '\n')), c.rows) << rows;
  }
}

} // namespace

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by a table of the program's figures beside their goals: the time
// of a benchmark as a multiple of its plain counterpart measured in the same run on the same
// file, an absolute time, or a counter a benchmark reports. A benchmark is named by its function
// and its argument ("PrintLabelsToPdf/1000"); with repetitions (the lists and the sort, as the
// machine's load makes single runs vary) the median of the repetitions counts.
//
// Goals on the counter "instructions" (InstructionCount.h) belong to the counted pass, a run under
// callgrind, where times mean nothing: it judges only them and runs only their benchmarks; every
// other run judges every other goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
  enum class Pass { Timed, Counted };
  static constexpr const char* kInstructions = "instructions";

  struct Goal {
    std::string figure; // what is measured, as the table names it
    std::string engine; // the benchmark
    std::string plain;  // ratio: its plain counterpart; "" for a time or a counter
    std::string counter; // a counter of engine as the figure; "" for the time
    double goal;        // the most the figure may be (a time in ms)
  };

  explicit GoalReporter(std::vector<Goal> goals, Pass pass = Pass::Timed)
      : m_goals(std::move(goals)), m_pass(pass) {}

  // Runs the benchmarks --benchmark_filter selects, reporting to this. The counted pass runs,
  // when the filter selects any of its goals, the benchmarks of all its goals in the same order,
  // each for one iteration unless it sets its own, so that a count covers the same work after the
  // same work in every run; it judges only the selected.
  void RunBenchmarks();

  void ReportRuns(const std::vector<Run>& reports) override;
  // Prints the table and appends its rows to the file named by TAVIK_BENCH_SUMMARY, where
  // scripts/bench gathers the rows of every program; false when a goal is missed. A goal without
  // a figure is missed too, its row saying why: a benchmark of it failed (SkipWithError), did not
  // run although --benchmark_filter selects it (renamed), or reported no such counter. Only goals
  // whose benchmarks the filter left out are skipped.
  bool PrintGoals() const;

private:
  struct Measured {
    double ms = 0;
    std::map<std::string, double> counters;
    std::string error; // the first failure of the benchmark's runs; "" when none failed
  };
  // Whether the goal is judged in this pass.
  bool InPass(const Goal& goal) const;
  // Whether the benchmark ran or --benchmark_filter selects it as the library does, by its full
  // name with its options.
  bool Selected(const std::string& benchmark) const;
  // Why the benchmark has no time; "" when it has one.
  std::string WhyUnmeasured(const std::string& benchmark) const;

  std::vector<Goal> m_goals;
  Pass m_pass;
  std::map<std::string, Measured> m_runs;
  // The full names of the registered benchmarks, listed once when first needed.
  mutable std::optional<std::vector<std::string>> m_registered;
};

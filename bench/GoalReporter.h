#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by a table of the program's figures beside their goals. A figure is
// a counter a benchmark reports (a ratio to its twin measured in turns in the same run, a count of
// the engine's steps, of bytes read or of instructions) or its time; times, which belong to the
// machine, are only shown. A benchmark is named by its function and its argument
// ("PrintLabelsToPdf/1000"); with repetitions the median of the repetitions counts.
//
// Goals on a counter of instructions ("instructions", "paint_instructions": InstructionCount.h)
// belong to the counted pass, a run under callgrind, where times mean nothing: it judges only them
// and runs only their benchmarks that --benchmark_filter selects; every other run judges every
// other goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
  enum class Pass { Timed, Counted };
  // The counter of instructions, and the end of the name of every other one.
  static constexpr const char* kInstructions = "instructions";
  // The goal of a figure that is shown beside the others but not judged.
  static constexpr double kShownOnly = std::numeric_limits<double>::infinity();

  struct Goal {
    std::string figure;    // what is measured, as the table names it
    std::string benchmark; // the benchmark that measures it
    std::string counter;   // the benchmark's counter that is the figure; "" for its time in ms
    double goal;           // the most the figure may be; kShownOnly for a figure only shown
    // The least the figure may be: a count judged both ways stands at today's figure on both.
    double least = -std::numeric_limits<double>::infinity();
  };
  // A figure shown beside the goals, not judged: a time of the benchmark ("" its own), which
  // a slower machine makes longer.
  static Goal Shown(std::string figure, std::string benchmark, std::string counter = {}) {
    return {std::move(figure), std::move(benchmark), std::move(counter), kShownOnly};
  }
  // A count judged both ways: the figure must be exactly today's.
  static Goal Exactly(std::string figure, std::string benchmark, std::string counter,
                      double today) {
    return {std::move(figure), std::move(benchmark), std::move(counter), today, today};
  }

  // What a write path asks of the files, each at today's figure (FileCounts.h): its commits, its
  // syncs and the library's header read past the engine's cache (the program's check of the file
  // before each commit), the files the program writes whole itself and their syncs; and the most
  // files it may look at by their names.
  struct WriteCounts {
    double commits;
    double syncs;
    double headerReads;
    double filesWritten;
    double ownSyncs;
    double callsByName;
  };
  // The goals of a write path's counts (reported by ReportEngineSteps or under the names given),
  // every one but the calls by name judged both ways, so that a second commit, sync, check or
  // whole file misses as one left out does (a commit that never syncs, a settings file no longer
  // written), and a file looked at by its name at every statement misses. what names the work ("a
  // lend"); prefix names the counters ("" for "commits", "close_" for "close_commits").
  static std::vector<Goal> Writes(const std::string& what, const std::string& benchmark,
                                  const WriteCounts& today, const std::string& prefix = {}) {
    return {Exactly(what + ": commits", benchmark, prefix + "commits", today.commits),
            Exactly(what + ": syncs", benchmark, prefix + "syncs", today.syncs),
            Exactly(what + ": the library's header read past the engine's cache", benchmark,
                    prefix + "header_reads", today.headerReads),
            Exactly(what + ": files the program wrote whole", benchmark, prefix + "files_written",
                    today.filesWritten),
            Exactly(what + ": the program's own syncs", benchmark, prefix + "own_syncs",
                    today.ownSyncs),
            {what + ": files looked at by their names", benchmark, prefix + "calls_by_name",
             today.callsByName}};
  }

  // What a path through the library's files (a start, a close, a backup, a restore, a move, an
  // install) asks of them, each judged both ways at today's figure exactly (FileCounts.h): the
  // write counts, the files looked at by name, and the bytes read and written through the engine
  // and past it. A look more, a read of the library past the engine, a copy more or a sync more
  // misses, and so does one left out. A change of such a path sets them anew.
  struct PathCounts {
    WriteCounts writes;
    double readBytes;
    double writtenBytes;
    double ownReadBytes;
    double ownWrittenBytes;
  };
  static std::vector<Goal> Path(const std::string& what, const std::string& benchmark,
                                const PathCounts& today, const std::string& prefix) {
    std::vector<Goal> goals = ExactWrites(what, benchmark, today, prefix);
    goals.push_back(Exactly(what + ": bytes read through the engine", benchmark,
                            prefix + "read_bytes", today.readBytes));
    return goals;
  }
  // The same but for the bytes read through the engine, which move with what its cache still
  // holds from the work before (a scan at the desk): the counts of the work itself.
  static std::vector<Goal> ExactWrites(const std::string& what, const std::string& benchmark,
                                       const PathCounts& today, const std::string& prefix) {
    std::vector<Goal> goals = Writes(what, benchmark, today.writes, prefix);
    goals.back().least = goals.back().goal;
    for (Goal bytes : {
             Exactly(what + ": bytes written through the engine", benchmark,
                     prefix + "written_bytes", today.writtenBytes),
             Exactly(what + ": bytes read past the engine", benchmark, prefix + "own_read_bytes",
                     today.ownReadBytes),
             Exactly(what + ": bytes written past the engine", benchmark,
                     prefix + "own_written_bytes", today.ownWrittenBytes),
         })
      goals.push_back(std::move(bytes));
    return goals;
  }

  explicit GoalReporter(std::vector<Goal> goals, Pass pass = Pass::Timed)
      : m_goals(std::move(goals)), m_pass(pass) {}

  // The main function of a benchmark program: reads the benchmark library's flags; with
  // --benchmark_list_tests lists the benchmarks and returns 0 without preparing anything;
  // otherwise prepares what the benchmarks share (prepare gives the goals, or none when it
  // failed: 1), runs the benchmarks the filter selects and prints the goals' table: 0 when every
  // goal is met.
  static int Main(int argc, char** argv, Pass pass,
                  const std::function<std::optional<std::vector<Goal>>()>& prepare);

  // Runs the benchmarks --benchmark_filter selects, reporting to this; the counted pass runs only
  // those of its goals, each for one iteration unless it sets its own.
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
  // Why the benchmark has no figures; "" when it has.
  std::string WhyUnmeasured(const std::string& benchmark) const;

  std::vector<Goal> m_goals;
  Pass m_pass;
  std::map<std::string, Measured> m_runs;
  // The full names of the registered benchmarks, listed once when first needed.
  mutable std::optional<std::vector<std::string>> m_registered;
};

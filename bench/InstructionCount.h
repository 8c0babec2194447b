#pragma once

#include "CallgrindDump.h"
#include "GoalReporter.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The instructions the program runs in the counted scopes of a benchmark, as callgrind counts them
// in scripts/bench's counted pass (valgrind --tool=callgrind --instr-atstart=no
// --collect-atstart=no, the dumps' file named by TAVIK_CALLGRIND_OUT). The same work gives the same
// count on a busy machine as on a quiet one, and work done twice counts twice, also where the
// engine's steps see nothing: inside a function the engine calls (the collation, LIKE), in the
// import's rules and readers, in the widgets and the painting. The count belongs to the binary:
// another compiler, Qt, SQLite or zlib moves it. Outside callgrind nothing is counted. Each scope
// is dumped and read at its end, so that two counts of one benchmark (a scan and the painting it
// leaves) each count their own. Beside the whole count, the instructions run inside named shared
// libraries can be counted apart (the compression's in zlib, the engine's in SQLite), from the
// instructions callgrind's dump gives each function of those libraries itself: work added inside
// a library shows there even where the whole count hides it among others.
class InstructionCount {
public:
  using Part = CallgrindDump::Part;
  explicit InstructionCount(std::vector<Part> parts = {})
      : m_parts(std::move(parts)), m_partInstructions(m_parts.size(), 0) {}

  static bool Counting() { return RUNNING_ON_VALGRIND != 0; }
  // The goals this run of a benchmark program judges.
  static GoalReporter::Pass Pass() {
    return Counting() ? GoalReporter::Pass::Counted : GoalReporter::Pass::Timed;
  }

  // Runs work and counts its instructions. In the counted pass the first run of each count is
  // preceded by one run of the same work that is not counted, and by between (which makes ready
  // what the work needs again: a lent copy given back): the count starts from what that work
  // leaves in the engine's and the program's caches (pages, prepared statements, fonts), whatever
  // ran before it, so a benchmark run alone counts as it does among the others.
  template <class Work> void Measure(Work&& work, const std::function<void()>& between = {}) {
    if (Counting() && !m_warm) {
      work();
      if (between) between();
      m_warm = true;
    }
    Count(work);
  }
  // Runs work and counts its instructions without a warm-up of its own: for work whose like ran
  // uncounted just before (the painting a scan leaves, after the warm-up of a scan painted).
  template <class Work> void Count(Work&& work) {
    if (!Counting()) {
      work();
      return;
    }
    StartInstrumenting();
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    TakeDump();
  }

  // Counter counter ("instructions", "paint_instructions"): the instructions of one counted scope
  // (the mean of those since the last report). Fails the benchmark when callgrind's dump could
  // not be read.
  void Report(benchmark::State& state, const std::string& counter = GoalReporter::kInstructions) {
    if (!m_failure.empty()) return state.SkipWithError(m_failure.c_str());
    if (!Counting() || m_scopes == 0) return;
    state.counters[counter] = double(m_instructions) / double(m_scopes);
    for (size_t part = 0; part < m_parts.size(); ++part)
      state.counters[m_parts[part].counter] = double(m_partInstructions[part]) / double(m_scopes);
    m_instructions = 0;
    m_partInstructions.assign(m_parts.size(), 0);
    m_scopes = 0;
  }

private:
  // Instrumenting begins with the first counted scope, so that the set-up before it runs at the
  // speed of valgrind's core.
  static void StartInstrumenting() {
    static const bool instrumented = [] {
      CALLGRIND_START_INSTRUMENTATION;
      return true;
    }();
    (void)instrumented;
  }
  // Dumps what was collected since the last dump (the scope just ended) and adds its summary and
  // the instructions of its parts.
  void TakeDump() {
    CALLGRIND_DUMP_STATS;
    // callgrind numbers the dumps of a process from 1 on.
    static int dumps = 0;
    const std::string number = std::to_string(++dumps);
    const char* out = std::getenv("TAVIK_CALLGRIND_OUT");
    if (out == nullptr) {
      m_failure = "TAVIK_CALLGRIND_OUT names no dump file";
      return;
    }
    const std::string file = std::string(out) + "." + number;
    std::ifstream dump(file);
    const std::optional<CallgrindDump::Counts> counts = CallgrindDump::Read(dump, m_parts);
    if (!counts) {
      m_failure = "no summary in callgrind's dump " + file;
      return;
    }
    m_instructions += counts->all;
    for (size_t part = 0; part < m_parts.size(); ++part)
      m_partInstructions[part] += counts->parts[part];
    ++m_scopes;
  }

  std::vector<Part> m_parts;
  std::vector<int64_t> m_partInstructions;
  int64_t m_instructions = 0;
  int64_t m_scopes = 0;
  bool m_warm = false;
  std::string m_failure;
};

#pragma once

#include "GoalReporter.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

// The instructions the program runs in the counted scopes of a benchmark, as callgrind counts them
// in scripts/bench's counted pass (valgrind --tool=callgrind --instr-atstart=no
// --collect-atstart=no, the dumps' file named by TAVIK_CALLGRIND_OUT). The same work gives the same
// count on a busy machine as on a quiet one, and work done twice counts twice, also where the
// engine's steps see nothing: inside a function the engine calls (the collation, LIKE), in the
// import's rules and readers, in the widgets and the painting. The count belongs to the binary:
// another compiler, Qt, SQLite or zlib moves it. Outside callgrind nothing is counted.
class InstructionCount {
public:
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
    const Collecting counting(*this);
    work();
  }

  // Counter "instructions": the instructions of one counted scope (the mean of those since the last
  // report). Fails the benchmark when callgrind's dump cannot be read.
  void Report(benchmark::State& state) {
    if (!Counting() || m_scopes == 0) return;
    const char* out = std::getenv("TAVIK_CALLGRIND_OUT");
    if (out == nullptr) return state.SkipWithError("TAVIK_CALLGRIND_OUT names no dump file");
    // callgrind numbers the dumps of a process from 1 on.
    static int dumps = 0;
    CALLGRIND_DUMP_STATS;
    const std::string file = std::string(out) + "." + std::to_string(++dumps);
    std::ifstream dump(file);
    for (std::string line; std::getline(dump, line);) {
      if (line.rfind("summary: ", 0) != 0) continue;
      state.counters["instructions"] =
          double(std::strtoll(line.c_str() + 9, nullptr, 10)) / double(m_scopes);
      m_scopes = 0;
      return;
    }
    state.SkipWithError(("no summary in callgrind's dump " + file).c_str());
  }

private:
  // Counts the instructions run while it lives; scopes are not nested.
  class Collecting {
  public:
    explicit Collecting(InstructionCount& count) {
      if (!Counting()) return;
      ++count.m_scopes;
      // Instrumenting begins with the first counted scope, so that the set-up before it runs at
      // the speed of valgrind's core.
      static const bool instrumented = [] {
        CALLGRIND_START_INSTRUMENTATION;
        return true;
      }();
      (void)instrumented;
      CALLGRIND_TOGGLE_COLLECT;
    }
    ~Collecting() {
      if (Counting()) CALLGRIND_TOGGLE_COLLECT;
    }
    Collecting(const Collecting&) = delete;
    Collecting& operator=(const Collecting&) = delete;
  };

  int64_t m_scopes = 0;
  bool m_warm = false;
};

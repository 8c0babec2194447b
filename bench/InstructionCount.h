#pragma once

#include "GoalReporter.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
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
  // The instructions run inside a shared library whose file name holds object ("libz.so."),
  // reported as counter ("zlib_instructions").
  struct Part {
    std::string counter;
    std::string object;
  };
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
    bool summary = false;
    // The part the lines' function lives in (-1: none), the objects' names by their numbers
    // (callgrind names each once, as a function's or a callee's object, then by its number), and
    // whether the next cost line is a call's
    // (the callee's whole cost, which its own lines count).
    int part = -1;
    std::map<std::string, std::string> objects;
    bool callCost = false;
    for (std::string line; std::getline(dump, line);) {
      if (line.rfind("summary: ", 0) == 0) {
        m_instructions += std::strtoll(line.c_str() + 9, nullptr, 10);
        summary = true;
      } else if (line.rfind("ob=", 0) == 0) {
        part = PartOf(ObjectName(line.substr(3), objects));
      } else if (line.rfind("cob=", 0) == 0) {
        ObjectName(line.substr(4), objects); // a callee's object, named here for later lines
      } else if (line.rfind("calls=", 0) == 0) {
        callCost = true;
      } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) ||
                                   line[0] == '+' || line[0] == '-' || line[0] == '*')) {
        // A cost line: its position, then the instructions (none when there were none).
        if (!callCost && part >= 0) {
          const size_t space = line.find(' ');
          if (space != std::string::npos)
            m_partInstructions[size_t(part)] += std::strtoll(line.c_str() + space + 1, nullptr, 10);
        }
        callCost = false;
      }
    }
    if (summary) {
      ++m_scopes;
      return;
    }
    m_failure = "no summary in callgrind's dump " + file;
  }
  // The name of an object line's object ("(3) /usr/lib/libz.so.1" or "(3)", named before).
  static std::string ObjectName(const std::string& text,
                                std::map<std::string, std::string>& names) {
    if (text.empty() || text[0] != '(') return text;
    const size_t close = text.find(')');
    if (close == std::string::npos) return text;
    const std::string number = text.substr(0, close + 1);
    if (close + 1 < text.size()) names[number] = text.substr(close + 2);
    return names[number];
  }
  // The part an object belongs to; -1 for none.
  int PartOf(const std::string& object) const {
    for (size_t part = 0; part < m_parts.size(); ++part)
      if (object.find(m_parts[part].object) != std::string::npos) return static_cast<int>(part);
    return -1;
  }

  std::vector<Part> m_parts;
  std::vector<int64_t> m_partInstructions;
  int64_t m_instructions = 0;
  int64_t m_scopes = 0;
  bool m_warm = false;
  std::string m_failure;
};

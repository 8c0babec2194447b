#pragma once

#include "InstructionCount.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The program's work beside its twin (the same work done plainly, or without the feature measured),
// run in turns, each pair in the other order than the one before, so that a busy spell of the
// machine meets both alike, and the medians count. Ratios of runs one after the other, or a
// difference of medians, swung with a single slow spell; the medians of runs in turns hold still,
// also on a machine half as fast.
struct PairedMedians {
  double with = 0;    // the median run of the program's work, ms
  double without = 0; // the median run of its twin, ms
  double added = 0;   // the median of the pairs' differences (with - without), ms
  double Ratio() const { return without > 0 ? with / without : 0; }
};

// The milliseconds run takes.
inline double ElapsedMs(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median of values (the upper one of an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each of runs in turns, rounds times, every second round in the other order: the median
// milliseconds of each (each run gives the milliseconds of its work, so that it can leave out what
// it prepares). In the counted pass (InstructionCount.h), where times mean nothing, one round runs.
inline std::vector<double> MedianTurns(const std::vector<std::function<double()>>& runs,
                                       int rounds) {
  if (InstructionCount::Counting()) rounds = 1;
  std::vector<std::vector<double>> ms(runs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t turn = 0; turn < runs.size(); ++turn) {
      const size_t run = round % 2 == 0 ? turn : runs.size() - 1 - turn;
      ms[run].push_back(runs[run]());
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& each : ms)
    medians.push_back(Median(each));
  return medians;
}

// The program's work (with) beside its twin (without), in turns, pairs times.
inline PairedMedians MedianPairs(const std::function<double()>& with,
                                 const std::function<double()>& without, int pairs) {
  std::vector<double> withMs;
  std::vector<double> withoutMs;
  const std::vector<double> medians =
      MedianTurns({[&] { return withMs.emplace_back(with()); },
                   [&] { return withoutMs.emplace_back(without()); }},
                  pairs);
  std::vector<double> differences;
  for (size_t pair = 0; pair < withMs.size() && pair < withoutMs.size(); ++pair)
    differences.push_back(withMs[pair] - withoutMs[pair]);
  return {medians[0], medians[1], Median(differences)};
}

// Counters of the pairs: "ms" and "twin_ms", the medians, and "ratio", the one over the other;
// with a name ("open") "open_ms", "open_twin_ms" and "open_ratio".
inline void ReportPairs(benchmark::State& state, const PairedMedians& runs,
                        const std::string& name = {}) {
  const std::string prefix = name.empty() ? std::string() : name + "_";
  state.counters[prefix + "ms"] = runs.with;
  state.counters[prefix + "twin_ms"] = runs.without;
  state.counters[prefix + "ratio"] = runs.Ratio();
}

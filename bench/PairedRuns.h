#pragma once

#include "InstructionCount.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// What a feature adds to a run, measured beside the run without it: the two run in turns, each pair
// in the other order than the one before, so that a busy spell of the machine meets both alike,
// and the medians count. A difference of medians taken one after the other swung with a single
// slow spell; the median of the pairs' differences holds still.
struct PairedMedians {
  double with = 0;    // the median run with the feature, ms
  double without = 0; // the median run without it, ms
  double added = 0;   // the median of the pairs' differences (with - without), ms
};

// The milliseconds run takes.
inline double ElapsedMs(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// with and without each give the milliseconds of their run (so that they can leave out what they
// prepare).
// In the counted pass (InstructionCount.h), where times mean nothing, a single pair runs.
inline PairedMedians MedianPairs(const std::function<double()>& with,
                                 const std::function<double()>& without, int pairs) {
  if (InstructionCount::Counting()) pairs = 1;
  std::vector<double> withMs;
  std::vector<double> withoutMs;
  std::vector<double> addedMs;
  for (int pair = 0; pair < pairs; ++pair) {
    double a = 0;
    double b = 0;
    if (pair % 2 == 0) {
      a = with();
      b = without();
    } else {
      b = without();
      a = with();
    }
    withMs.push_back(a);
    withoutMs.push_back(b);
    addedMs.push_back(a - b);
  }
  const auto median = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  return {median(withMs), median(withoutMs), median(addedMs)};
}

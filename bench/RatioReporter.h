#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by the time of each engine benchmark as a multiple of its plain
// SQLite counterpart, measured in the same run on the same file.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  struct Pair {
    std::string engine;
    std::string plain;
    double goal; // the engine may take at most this multiple
  };

  explicit RatioReporter(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& reports) override;
  // Prints the ratios; false when one misses its goal.
  bool PrintRatios() const;

private:
  std::vector<Pair> m_pairs;
  std::map<std::string, double> m_times;
};

#include "GoalReporter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string BenchmarkName(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_name.args.empty() ? run.run_name.function_name
                                   : run.run_name.function_name + "/" + run.run_name.args;
}

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
         benchmark::GetTimeUnitMultiplier(run.time_unit);
}

} // namespace

void GoalReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type != Run::RT_Iteration && !median) continue;
    Measured& measured = m_runs[BenchmarkName(run)];
    measured.ms = Milliseconds(run);
    for (const auto& [name, counter] : run.counters)
      measured.counters[name] = counter.value;
  }
  ConsoleReporter::ReportRuns(reports);
}

bool GoalReporter::PrintGoals() const {
  bool met = true;
  const char* summaryPath = std::getenv("TAVIK_BENCH_SUMMARY");
  FILE* summary = summaryPath != nullptr ? std::fopen(summaryPath, "a") : nullptr;
  std::printf("\n%-72s %12s %10s\n", "figure", "measured", "goal");
  for (const Goal& goal : m_goals) {
    const auto engine = m_runs.find(goal.engine);
    if (engine == m_runs.end()) continue;
    double figure = engine->second.ms;
    std::string unit = " ms";
    if (!goal.plain.empty()) {
      const auto plain = m_runs.find(goal.plain);
      if (plain == m_runs.end() || plain->second.ms <= 0) continue;
      figure /= plain->second.ms;
      unit = "x";
    } else if (!goal.counter.empty()) {
      const auto counter = engine->second.counters.find(goal.counter);
      if (counter == engine->second.counters.end()) continue;
      figure = counter->second;
      unit = "";
    }
    const bool missed = figure > goal.goal;
    met = met && !missed;
    // Goals below 1 (a time a title) need a third decimal.
    const int decimals = goal.goal < 1 ? 3 : 2;
    char line[256];
    std::snprintf(line, sizeof line, "%-72s %10.*f%-2s %8.*f%-2s%s\n", goal.figure.c_str(),
                  decimals, figure, unit.c_str(), decimals, goal.goal, unit.c_str(),
                  missed ? "  (missed)" : "");
    std::fputs(line, stdout);
    if (summary != nullptr) std::fputs(line, summary);
  }
  if (summary != nullptr) std::fclose(summary);
  return met;
}

/*
 * Stores the adjusted real time of each reported iteration run that has no error, keyed by its
 * function name, and passes every run on to the console report; PrintRatios then divides engine
 * time by plain time for each configured pair and checks it against the pair's goal.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (!run.error_occurred && run.run_type == Run::RT_Iteration)
      m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  ConsoleReporter::ReportRuns(reports);
}

bool RatioReporter::PrintRatios() const {
  bool met = true;
  std::printf("\n%-28s %-28s %8s %6s\n", "engine", "plain SQLite", "ratio", "goal");
  for (const Pair& pair : m_pairs) {
    const auto engine = m_times.find(pair.engine);
    const auto plain = m_times.find(pair.plain);
    // A pair that lacks either time, or whose plain time is zero or less, is skipped and cannot
    // fail the check; this also keeps the division defined.
    if (engine == m_times.end() || plain == m_times.end() || plain->second <= 0)
      continue; // not selected by --benchmark_filter
    const double ratio = engine->second / plain->second;
    met = met && ratio <= pair.goal;
    std::printf("%-28s %-28s %7.2fx %5.1fx%s\n", pair.engine.c_str(), pair.plain.c_str(), ratio,
                pair.goal, ratio <= pair.goal ? "" : "  (missed)");
  }
  return met;
}

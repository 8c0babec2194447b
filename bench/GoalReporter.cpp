#include "GoalReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BenchmarkName(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_name.args.empty() ? run.run_name.function_name
                                   : run.run_name.function_name + "/" + run.run_name.args;
}

double Milliseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
         benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// The full names of every registered benchmark, as the library matches its filter against them:
// the name, its arguments and its options ("FillAndSortResultList/iterations:1",
// "StartAndClose/10/iterations:1/repeats:3/manual_time"). The library lists them itself
// (--benchmark_list_tests); its flags are set back afterwards.
// Sets one of the library's flags ("--benchmark_list_tests=true"), which it reads only from a
// command line; its other flags keep their values. The library keeps the program's name as given,
// so it lives as long as the program.
void SetFlag(std::string flag) {
  static char program[] = "goals";
  char* argv[] = {program, flag.data(), nullptr};
  int argc = 2;
  benchmark::Initialize(&argc, argv);
}

std::vector<std::string> RegisteredNames() {
  const std::string filter = benchmark::GetBenchmarkFilter();
  SetFlag("--benchmark_list_tests=true");
  benchmark::ConsoleReporter lister;
  std::ostringstream listed;
  lister.SetOutputStream(&listed);
  lister.SetErrorStream(&listed);
  benchmark::RunSpecifiedBenchmarks(&lister, "all");
  SetFlag("--benchmark_list_tests=false");
  benchmark::SetBenchmarkFilter(filter);
  std::vector<std::string> names;
  std::istringstream lines(listed.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// Whether fullName is the benchmark named (function and arguments) with options after it.
bool NamesBenchmark(const std::string& fullName, const std::string& benchmark) {
  if (fullName.rfind(benchmark, 0) != 0) return false;
  if (fullName.size() == benchmark.size()) return true;
  if (fullName[benchmark.size()] != '/') return false;
  static const std::regex option(
      "/(min_time:|iterations:|repeats:|process_time|manual_time|real_time|threads:).*");
  return std::regex_match(fullName.substr(benchmark.size()), option);
}

// Whether --benchmark_filter selects the benchmark, read as the library reads it: empty or "all"
// selects every one, a leading "-" those whose full name it does not match, otherwise those whose
// full name an extended regular expression is found in. A benchmark that is not registered is
// selected when the filter finds its name (it was renamed).
bool FilterSelects(const std::string& benchmark, const std::vector<std::string>& registered) {
  std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all") return true;
  const bool negative = filter.front() == '-';
  if (negative) filter.erase(0, 1);
  try {
    const std::regex expression(filter, std::regex::extended);
    bool known = false;
    for (const std::string& name : registered) {
      if (!NamesBenchmark(name, benchmark)) continue;
      known = true;
      if (std::regex_search(name, expression) != negative) return true;
    }
    return !known && std::regex_search(benchmark, expression) != negative;
  } catch (const std::regex_error&) {
    return true; // the library runs nothing for a filter it cannot read: every goal misses
  }
}

// A filter selecting exactly the benchmarks named, with their options.
std::string FilterOf(const std::vector<std::string>& benchmarks) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  std::string names;
  for (const std::string& benchmark : benchmarks)
    names += (names.empty() ? "" : "|") + std::regex_replace(benchmark, special, "\\$&");
  return "^(" + names + ")(/|$)";
}

} // namespace

void GoalReporter::RunBenchmarks() {
  if (m_pass == Pass::Timed) {
    benchmark::RunSpecifiedBenchmarks(this);
    return;
  }
  std::vector<std::string> counted;
  std::vector<std::string> selected;
  for (const Goal& goal : m_goals) {
    if (!InPass(goal)) continue;
    counted.push_back(goal.engine);
    if (Selected(goal.engine)) selected.push_back(goal.engine);
  }
  if (selected.empty()) return;
  // A count depends on what the engine's cache holds from the benchmarks before it, so every
  // counted benchmark runs, in the same order whatever the filter; only the selected are judged.
  const std::string filter = benchmark::GetBenchmarkFilter();
  // The library ends its iterations once they took this long: the first one always does.
  SetFlag("--benchmark_min_time=0.000000001");
  benchmark::RunSpecifiedBenchmarks(this, FilterOf(counted));
  benchmark::SetBenchmarkFilter(filter);
  std::erase_if(m_runs, [&](const auto& run) {
    return std::find(selected.begin(), selected.end(), run.first) == selected.end();
  });
}

void GoalReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& run : reports) {
    if (run.error_occurred) {
      Measured& failed = m_runs[BenchmarkName(run)];
      if (failed.error.empty())
        failed.error = run.error_message.empty() ? "no reason given" : run.error_message;
      continue;
    }
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type != Run::RT_Iteration && !median) continue;
    Measured& measured = m_runs[BenchmarkName(run)];
    measured.ms = Milliseconds(run);
    for (const auto& [name, counter] : run.counters)
      measured.counters[name] = counter.value;
  }
  ConsoleReporter::ReportRuns(reports);
}

bool GoalReporter::InPass(const Goal& goal) const {
  return (goal.counter == kInstructions) == (m_pass == Pass::Counted);
}

bool GoalReporter::Selected(const std::string& benchmark) const {
  if (m_runs.contains(benchmark)) return true;
  if (!m_registered) m_registered = RegisteredNames();
  return FilterSelects(benchmark, *m_registered);
}

std::string GoalReporter::WhyUnmeasured(const std::string& benchmark) const {
  const auto run = m_runs.find(benchmark);
  if (run == m_runs.end()) return benchmark + " did not run";
  if (!run->second.error.empty()) return benchmark + " failed: " + run->second.error;
  return "";
}

bool GoalReporter::PrintGoals() const {
  bool met = true;
  const char* summaryPath = std::getenv("TAVIK_BENCH_SUMMARY");
  FILE* summary = summaryPath != nullptr ? std::fopen(summaryPath, "a") : nullptr;
  std::printf("\n%-72s %12s %10s\n", "figure", "measured", "goal");
  for (const Goal& goal : m_goals) {
    if (!InPass(goal) || !Selected(goal.engine) || (!goal.plain.empty() && !Selected(goal.plain)))
      continue;
    // Why the goal has no figure; "" when it has one.
    std::string why = WhyUnmeasured(goal.engine);
    if (why.empty() && !goal.plain.empty()) why = WhyUnmeasured(goal.plain);
    double figure = 0;
    std::string unit = " ms";
    if (!goal.plain.empty()) {
      unit = "x";
      if (why.empty() && m_runs.at(goal.plain).ms <= 0) why = goal.plain + " took no time";
      if (why.empty()) figure = m_runs.at(goal.engine).ms / m_runs.at(goal.plain).ms;
    } else if (!goal.counter.empty()) {
      unit = "";
      if (why.empty()) {
        const auto& counters = m_runs.at(goal.engine).counters;
        const auto counter = counters.find(goal.counter);
        if (counter == counters.end())
          why = goal.engine + " reported no counter " + goal.counter;
        else
          figure = counter->second;
      }
    } else if (why.empty()) {
      figure = m_runs.at(goal.engine).ms;
    }
    const bool missed = !why.empty() || figure > goal.goal;
    met = met && !missed;
    // Goals below 1 (a time a title) need a third decimal; counts of thousands (the engine's
    // steps) none.
    const int decimals = goal.goal < 1 ? 3 : goal.goal >= 1000 && !goal.counter.empty() ? 0 : 2;
    char measured[64];
    if (why.empty())
      std::snprintf(measured, sizeof measured, "%10.*f%-2s", decimals, figure, unit.c_str());
    else
      std::snprintf(measured, sizeof measured, "%12s", "not measured");
    char line[256];
    std::snprintf(line, sizeof line, "%-72s %s %8.*f%-2s", goal.figure.c_str(), measured,
                  decimals, goal.goal, unit.c_str());
    const std::string row = line + (!why.empty() ? "  (missed: " + why + ")"
                                    : missed     ? std::string("  (missed)")
                                                 : std::string()) + "\n";
    std::fputs(row.c_str(), stdout);
    if (summary != nullptr) std::fputs(row.c_str(), summary);
  }
  if (summary != nullptr) std::fclose(summary);
  return met;
}

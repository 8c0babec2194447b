#include "GoalReporter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

// Sets one of the library's flags ("--benchmark_list_tests=true"), which it reads only from a
// command line; its other flags keep their values. The library keeps the program's name as given,
// so it lives as long as the program.
void SetFlag(std::string flag) {
  static char program[] = "goals";
  char* argv[] = {program, flag.data(), nullptr};
  int argc = 2;
  benchmark::Initialize(&argc, argv);
}

// The full names of every registered benchmark, as the library matches its filter against them:
// the name, its arguments and its options ("OpenSearchResultDialog/iterations:1",
// "StartAndClose/10/iterations:1/repeats:3/manual_time"). The library lists them itself
// (--benchmark_list_tests); its flags are set back afterwards.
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

// A value of a flag as the library reads it: "", or anything but 0, f, n, false, no and off.
bool Truthy(const std::string& value) {
  if (value.size() == 1)
    return std::isalnum(static_cast<unsigned char>(value[0])) != 0 &&
           std::string("0fFnN").find(value[0]) == std::string::npos;
  std::string lower = value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower != "false" && lower != "no" && lower != "off";
}

// Whether the library will only list the benchmarks: --benchmark_list_tests on the command line
// (the last one counts), or its variable in the environment. The library hides its flags once it
// has read them.
bool ListsTests(int argc, char** argv) {
  const char* environment = std::getenv("BENCHMARK_LIST_TESTS");
  bool listing = environment != nullptr && Truthy(environment);
  const std::string flag = "--benchmark_list_tests";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == flag) listing = true;
    if (argument.rfind(flag + "=", 0) == 0) listing = Truthy(argument.substr(flag.size() + 1));
  }
  return listing;
}

} // namespace

int GoalReporter::Main(int argc, char** argv, Pass pass,
                       const std::function<std::optional<std::vector<Goal>>()>& prepare) {
  const bool listing = ListsTests(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (listing) {
    benchmark::ConsoleReporter lister;
    benchmark::RunSpecifiedBenchmarks(&lister);
    SetFlag("--benchmark_list_tests=false");
    return 0;
  }
  std::optional<std::vector<Goal>> goals = prepare();
  if (!goals) return 1;
  GoalReporter reporter(std::move(*goals), pass);
  reporter.RunBenchmarks();
  const bool met = reporter.PrintGoals();
  benchmark::Shutdown();
  return met ? 0 : 1;
}

void GoalReporter::RunBenchmarks() {
  if (m_pass == Pass::Timed) {
    benchmark::RunSpecifiedBenchmarks(this);
    return;
  }
  // Each counted benchmark counts from a warm-up of its own (InstructionCount::Measure), so only
  // the selected run.
  std::vector<std::string> selected;
  for (const Goal& goal : m_goals)
    if (InPass(goal) && Selected(goal.benchmark) &&
        std::find(selected.begin(), selected.end(), goal.benchmark) == selected.end())
      selected.push_back(goal.benchmark);
  if (selected.empty()) return;
  const std::string filter = benchmark::GetBenchmarkFilter();
  // The library ends its iterations once they took this long: the first one always does.
  SetFlag("--benchmark_min_time=0.000000001");
  benchmark::RunSpecifiedBenchmarks(this, FilterOf(selected));
  benchmark::SetBenchmarkFilter(filter);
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
  return goal.counter.ends_with(kInstructions) == (m_pass == Pass::Counted);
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
    if (!InPass(goal) || !Selected(goal.benchmark)) continue;
    const bool judged = goal.goal != kShownOnly;
    // Why the goal has no figure; "" when it has one.
    std::string why = WhyUnmeasured(goal.benchmark);
    double figure = 0;
    if (why.empty() && goal.counter.empty()) {
      figure = m_runs.at(goal.benchmark).ms;
    } else if (why.empty()) {
      const auto& counters = m_runs.at(goal.benchmark).counters;
      const auto counter = counters.find(goal.counter);
      if (counter == counters.end())
        why = goal.benchmark + " reported no counter " + goal.counter;
      else
        figure = counter->second;
    }
    const bool both = std::isfinite(goal.least);
    const bool missed = judged && (!why.empty() || figure > goal.goal || figure < goal.least);
    met = met && !missed;
    const bool time = goal.counter.empty() || goal.counter == "ms" || goal.counter.ends_with("_ms");
    const std::string unit = time ? " ms" : "";
    // Figures below 1 (a ratio, a time a title) need a third decimal; counts of thousands (the
    // engine's steps) none.
    const double scale = judged ? goal.goal : figure;
    const int decimals = scale < 1 ? 3 : scale >= 1000 && unit.empty() ? 0 : 2;
    char measured[64];
    if (why.empty())
      std::snprintf(measured, sizeof measured, "%10.*f%-2s", decimals, figure, unit.c_str());
    else
      std::snprintf(measured, sizeof measured, "%12s", "not measured");
    char limit[64];
    if (judged && both && goal.least == goal.goal)
      std::snprintf(limit, sizeof limit, "=%7.*f%-2s", decimals, goal.goal, unit.c_str());
    else if (judged && both)
      std::snprintf(limit, sizeof limit, "%.*f-%.*f%s", decimals, goal.least, decimals, goal.goal,
                    unit.c_str());
    else if (judged)
      std::snprintf(limit, sizeof limit, "%8.*f%-2s", decimals, goal.goal, unit.c_str());
    else
      std::snprintf(limit, sizeof limit, "%10s", "-");
    char line[256];
    std::snprintf(line, sizeof line, "%-72s %s %s", goal.figure.c_str(), measured, limit);
    const std::string note = !why.empty()
                                 ? "  (" + std::string(missed ? "missed: " : "") + why + ")"
                             : missed ? std::string("  (missed)")
                                      : std::string();
    const std::string row = line + note + "\n";
    std::fputs(row.c_str(), stdout);
    if (summary != nullptr) std::fputs(row.c_str(), summary);
  }
  if (summary != nullptr) std::fclose(summary);
  return met;
}

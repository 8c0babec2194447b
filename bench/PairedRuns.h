#pragma once

#include "InstructionCount.h"
#include "SystemFileCalls.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The program's work beside its twin (the same work done plainly, or without the feature measured),
// run in turns, each pair in the other order than the one before, and the medians count. What is
// judged is the time on the CPU, never the time on the wall: a busy machine makes a run wait for
// a CPU (the scheduler's run queue), which the wall time counts and the CPU time does not, so a
// load of 20 on two cores slows neither side's CPU time much, and the twins' short runs no more
// than the program's. Beside it, the time the measuring thread spent off the CPU by its own
// choice outside the disk's syncs (wall time - its CPU time - its wait in the run queue - what it
// waited inside syncs, SystemFileCalls.h): a sleep, a timer, a wait for another thread or a lock,
// whatever the load and whatever the disk; the twin's is measured alike, so that what the program
// adds shows as a difference. A commit's wait for the disk is left out, as the disk's load alone
// decides it; the counts of syncs judge them (FileCounts.h).
struct PairedMedians {
  double with = 0;        // the median CPU time of the program's work, ms
  double without = 0;     // that of its twin, ms
  double added = 0;       // the median of the pairs' differences of CPU time (with - without), ms
  double wallWith = 0;    // the median wall time of the program's work, ms (0: not measured)
  double wallWithout = 0; // that of its twin, ms
  double offWith = 0;     // the median time the program's work spent off the CPU by choice, ms
  double offWithout = 0;  // that of its twin, ms
  double offAdded = 0;    // the median of the pairs' differences of those, ms
  double Ratio() const { return without > 0 ? with / without : 0; }
};

// The clocks of a run: the wall, the CPU time of the process and of the children it waited for
// (a twin may be another program), and the calling thread's time off the CPU by choice outside
// syncs.
struct RunClocks {
  int64_t wallNs = 0;
  int64_t cpuNs = 0;
  int64_t offCpuNs = 0;

  static RunClocks Now() {
    RunClocks now;
    now.wallNs = Ns(CLOCK_MONOTONIC);
    now.cpuNs = Ns(CLOCK_PROCESS_CPUTIME_ID);
    rusage children{};
    if (getrusage(RUSAGE_CHILDREN, &children) == 0)
      now.cpuNs += (children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1'000'000'000LL +
                   (children.ru_utime.tv_usec + children.ru_stime.tv_usec) * 1'000LL;
    now.offCpuNs = SystemFileCalls::OffCpuNsOfThread() - SystemFileCalls::SyncOffCpuNsOfThread();
    return now;
  }

private:
  static int64_t Ns(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
  }
};

// The times of the runs ElapsedMs measured on this thread since the last Take.
struct RunTimes {
  double wallMs = 0;
  double offCpuMs = 0;
  static RunTimes& OfThread() {
    thread_local RunTimes times;
    return times;
  }
  static RunTimes Take() { return std::exchange(OfThread(), RunTimes{}); }
};

// The milliseconds on the CPU run takes (of every thread of the process and the children it
// waited for); its wall time and the time the calling thread spent off the CPU by choice outside
// syncs are added to RunTimes::OfThread.
inline double ElapsedMs(const std::function<void()>& run) {
  const RunClocks before = RunClocks::Now();
  run();
  const RunClocks after = RunClocks::Now();
  const int64_t wall = after.wallNs - before.wallNs;
  const int64_t off = after.offCpuNs - before.offCpuNs;
  RunTimes& times = RunTimes::OfThread();
  times.wallMs += static_cast<double>(wall) / 1e6;
  times.offCpuMs += static_cast<double>(std::max<int64_t>(off, 0)) / 1e6;
  return static_cast<double>(after.cpuNs - before.cpuNs) / 1e6;
}

// The times of a part of a run measured apart from the run's own (RunTimes::OfThread, which it
// leaves as they were): the painting a scan leaves, after the scan's time.
struct PartTimes {
  double cpuMs = 0;
  double wallMs = 0;
  double offCpuMs = 0;
};
inline PartTimes MeasuredApart(const std::function<void()>& part) {
  const RunTimes run = RunTimes::Take();
  const double cpu = ElapsedMs(part);
  const RunTimes measured = std::exchange(RunTimes::OfThread(), run);
  return {cpu, measured.wallMs, measured.offCpuMs};
}

// The median of values (the upper one of an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// What each of several runs measured in turns, round by round: the milliseconds each run gave
// (its CPU time through ElapsedMs) and the wall and off-CPU times of its ElapsedMs calls.
struct TurnTimes {
  std::vector<std::vector<double>> ms;
  std::vector<std::vector<double>> wallMs;
  std::vector<std::vector<double>> offCpuMs;
};

// Each of runs in turns, rounds times, every second round in the other order (each run gives the
// milliseconds of its work, so that it can leave out what it prepares). In the counted pass
// (InstructionCount.h), where times mean nothing, one round runs.
inline TurnTimes Turns(const std::vector<std::function<double()>>& runs, int rounds) {
  if (InstructionCount::Counting()) rounds = 1;
  TurnTimes times{std::vector<std::vector<double>>(runs.size()),
                  std::vector<std::vector<double>>(runs.size()),
                  std::vector<std::vector<double>>(runs.size())};
  for (int round = 0; round < rounds; ++round) {
    for (size_t turn = 0; turn < runs.size(); ++turn) {
      const size_t run = round % 2 == 0 ? turn : runs.size() - 1 - turn;
      RunTimes::Take();
      times.ms[run].push_back(runs[run]());
      const RunTimes measured = RunTimes::Take();
      times.wallMs[run].push_back(measured.wallMs);
      times.offCpuMs[run].push_back(measured.offCpuMs);
    }
  }
  return times;
}

// The median milliseconds of each of runs in turns (Turns).
inline std::vector<double> MedianTurns(const std::vector<std::function<double()>>& runs,
                                       int rounds) {
  std::vector<double> medians;
  for (const std::vector<double>& each : Turns(runs, rounds).ms)
    medians.push_back(Median(each));
  return medians;
}

// The median of the differences of two runs' figures, round by round.
inline double MedianDifference(const std::vector<double>& with,
                               const std::vector<double>& without) {
  std::vector<double> differences;
  for (size_t pair = 0; pair < with.size() && pair < without.size(); ++pair)
    differences.push_back(with[pair] - without[pair]);
  return Median(differences);
}

// The program's work (with) beside its twin (without), in turns, pairs times.
inline PairedMedians MedianPairs(const std::function<double()>& with,
                                 const std::function<double()>& without, int pairs) {
  const TurnTimes times = Turns({with, without}, pairs);
  return {Median(times.ms[0]),
          Median(times.ms[1]),
          MedianDifference(times.ms[0], times.ms[1]),
          Median(times.wallMs[0]),
          Median(times.wallMs[1]),
          Median(times.offCpuMs[0]),
          Median(times.offCpuMs[1]),
          MedianDifference(times.offCpuMs[0], times.offCpuMs[1])};
}

// Counters of the pairs: "ratio", the CPU times' medians one over the other; "cpu_ms" and
// "twin_cpu_ms", those medians; "cpu_added_ms", the median of the pairs' differences of them; "ms"
// and "twin_ms", the wall times' medians (shown: the machine's load moves them); "off_cpu_ms",
// "twin_off_cpu_ms" and "off_cpu_added_ms", the time off the CPU by choice and what the program
// adds to its twin's. With a name ("open") "open_ratio", "open_cpu_ms", ... Where only CPU times
// were measured, "ms" shows them.
inline void ReportPairs(benchmark::State& state, const PairedMedians& runs,
                        const std::string& name = {}) {
  const std::string prefix = name.empty() ? std::string() : name + "_";
  const bool wall = runs.wallWith > 0;
  state.counters[prefix + "ms"] = wall ? runs.wallWith : runs.with;
  state.counters[prefix + "twin_ms"] = wall ? runs.wallWithout : runs.without;
  state.counters[prefix + "cpu_ms"] = runs.with;
  state.counters[prefix + "twin_cpu_ms"] = runs.without;
  state.counters[prefix + "ratio"] = runs.Ratio();
  state.counters[prefix + "cpu_added_ms"] = runs.added;
  if (!wall) return;
  state.counters[prefix + "off_cpu_ms"] = runs.offWith;
  state.counters[prefix + "twin_off_cpu_ms"] = runs.offWithout;
  state.counters[prefix + "off_cpu_added_ms"] = runs.offAdded;
}

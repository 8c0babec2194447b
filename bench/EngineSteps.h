#pragma once

#include "FileCounts.h"

#include "common/Clock.h"
#include "data/engine/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The steps the engine runs while this lives, counted where its virtual machine checks for
// progress (every loop step: each row a statement walks, reads, checks or writes), and the
// statements it starts (each run of a prepared statement; a trigger's statements belong to the one
// that fired them): on one connection, or on every connection opened meanwhile (the program's own
// open and close make theirs inside). The same work gives the same count on a busy machine as on a
// quiet one, and a reading, a check or a write done twice counts twice, which a time ratio cannot
// tell from the machine's noise; a look-up of one row done twice counts one statement more, where
// its few steps vanish among a scan's. The counts belong to the engine's version: an upgrade of
// SQLite may move them. Work under a step limit (StepLimit.h, which takes the connection's
// progress handler) is not counted.
class EngineSteps {
public:
  // The program's tick (Clock::TickMs) driven by the engine's steps counted while it lives: one
  // millisecond every stepsPerMs steps, from 0. Work that batches by the tick then batches by its
  // own work, the same at any load and on any machine, and a batch of another length commits
  // another number of times. One at a time.
  class Clock {
  public:
    explicit Clock(int64_t stepsPerMs) : m_stepsPerMs(stepsPerMs) {
      ::Clock::SetFixedTick(0);
      Running() = this;
    }
    ~Clock() {
      Running() = nullptr;
      ::Clock::Reset();
    }
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

  private:
    friend class EngineSteps;
    static Clock*& Running() {
      static Clock* clock = nullptr;
      return clock;
    }
    void Step() {
      const int64_t steps = m_steps.fetch_add(1, std::memory_order_relaxed) + 1;
      if (steps % m_stepsPerMs == 0) ::Clock::SetFixedTick(steps / m_stepsPerMs);
    }
    int64_t m_stepsPerMs;
    std::atomic<int64_t> m_steps = 0;
  };

  // The steps of db.
  explicit EngineSteps(Database& db) : m_db(&db) { Watch(m_db->Handle(), &m_counts); }
  // The steps of every connection opened while this lives (one such counter at a time).
  EngineSteps() {
    Opened() = &m_counts;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&EngineSteps::CountOnOpen));
  }
  ~EngineSteps() {
    if (m_db != nullptr) {
      sqlite3_progress_handler(m_db->Handle(), 0, nullptr, nullptr);
      sqlite3_trace_v2(m_db->Handle(), 0, nullptr, nullptr);
      return;
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&EngineSteps::CountOnOpen));
    Opened() = nullptr;
  }
  EngineSteps(const EngineSteps&) = delete;
  EngineSteps& operator=(const EngineSteps&) = delete;

  int64_t Count() const { return m_counts.steps; }
  int64_t Statements() const { return m_counts.statements; }
  void Reset() {
    m_counts.steps = 0;
    m_counts.statements = 0;
  }

private:
  // Counted from every thread that runs a counted connection (the open's check beside the work).
  struct Counts {
    std::atomic<int64_t> steps = 0;
    std::atomic<int64_t> statements = 0;
  };

  static void Watch(sqlite3* db, Counts* counts) {
    sqlite3_progress_handler(db, 1, &EngineSteps::Step, counts);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &EngineSteps::Started, counts);
  }
  static int Step(void* counts) {
    if (counts == nullptr) counts = Opened();
    if (counts != nullptr)
      static_cast<Counts*>(counts)->steps.fetch_add(1, std::memory_order_relaxed);
    if (Clock* clock = Clock::Running()) clock->Step();
    return 0;
  }
  static int Started(unsigned, void* counts, void*, void* sql) {
    // A trigger's statements come as comments.
    if (static_cast<const char*>(sql)[0] == '-' && static_cast<const char*>(sql)[1] == '-')
      return 0;
    if (counts == nullptr) counts = Opened();
    if (counts != nullptr)
      static_cast<Counts*>(counts)->statements.fetch_add(1, std::memory_order_relaxed);
    return 0;
  }
  // The counter of the connections opened now; a connection that outlives it counts nowhere.
  static Counts*& Opened() {
    static Counts* counts = nullptr;
    return counts;
  }
  static int CountOnOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    Watch(db, nullptr);
    return SQLITE_OK;
  }

  Database* m_db = nullptr;
  Counts m_counts;
};

// The name of a count that belongs beside the steps counter names: "statements" beside
// "engine_steps", "group_statements" beside "group_steps", "<counter>_statements" beside others.
inline std::string CountBeside(const std::string& counter, const std::string& count) {
  if (counter == "engine_steps") return count;
  if (counter.ends_with("steps")) return counter.substr(0, counter.size() - 5) + count;
  return counter + "_" + count;
}

// Counters of the files a counted run wrote whole, their syncs and the files it looked at by name
// (FileCounts.h), their names after prefix: "files_written", "own_syncs", "calls_by_name".
inline void ReportOwnFiles(benchmark::State& state, const FileCounts& files,
                           const std::string& prefix) {
  state.counters[prefix + "files_written"] = static_cast<double>(files.FilesWritten());
  state.counters[prefix + "own_syncs"] = static_cast<double>(files.OwnSyncs());
  state.counters[prefix + "calls_by_name"] = static_cast<double>(files.CallsByName());
}

// Counters of a counted run of a path through the library's files (a start, a close, a backup),
// their names after name ("open"): "open_reads", what the engine read of the library files in
// multiples of the library's size; "open_steps", the engine's steps on every connection;
// "open_commits", "open_syncs", "open_header_reads"; the bytes read and written through the engine
// ("open_read_bytes", "open_written_bytes") and past it by the program ("open_own_read_bytes",
// "open_own_written_bytes"); the files it wrote itself, their syncs and the files it looked at by
// name (FileCounts.h).
inline void ReportPathCounts(benchmark::State& state, const std::string& name,
                             const FileCounts& files, const EngineSteps& steps, double size) {
  state.counters[name + "_reads"] = static_cast<double>(files.BytesRead()) / size;
  state.counters[name + "_steps"] = static_cast<double>(steps.Count());
  state.counters[name + "_commits"] = static_cast<double>(files.Commits());
  state.counters[name + "_syncs"] = static_cast<double>(files.Syncs());
  state.counters[name + "_header_reads"] = static_cast<double>(files.HeaderReads());
  state.counters[name + "_read_bytes"] = static_cast<double>(files.BytesRead());
  state.counters[name + "_written_bytes"] = static_cast<double>(files.BytesWritten());
  state.counters[name + "_own_read_bytes"] = static_cast<double>(files.OwnBytesRead());
  state.counters[name + "_own_written_bytes"] = static_cast<double>(files.OwnBytesWritten());
  ReportOwnFiles(state, files, name + "_");
}

// Counters of a benchmark: the engine's steps (counter, "engine_steps") and statements (its name
// with "statements" for "steps") of one more run of work on db, run outside the benchmark's time,
// as counting slows every step; and beside them what the run asked of the files (FileCounts.h):
// "commits" and "syncs", "header_reads", the library's header read past the engine's cache,
// "read_bytes" and "written_bytes" through the engine and "own_read_bytes" and
// "own_written_bytes" past it,
// "files_written" and "own_syncs", the files the program wrote whole and their syncs, and
// "calls_by_name", the files looked at by their names.
inline void ReportEngineSteps(benchmark::State& state, Database& db,
                              const std::function<void()>& work,
                              const std::string& counter = "engine_steps") {
  const EngineSteps steps(db);
  const FileCounts files;
  work();
  state.counters[counter] = static_cast<double>(steps.Count());
  state.counters[CountBeside(counter, "statements")] = static_cast<double>(steps.Statements());
  state.counters[CountBeside(counter, "commits")] = static_cast<double>(files.Commits());
  state.counters[CountBeside(counter, "syncs")] = static_cast<double>(files.Syncs());
  state.counters[CountBeside(counter, "header_reads")] = static_cast<double>(files.HeaderReads());
  state.counters[CountBeside(counter, "read_bytes")] = static_cast<double>(files.BytesRead());
  state.counters[CountBeside(counter, "written_bytes")] = static_cast<double>(files.BytesWritten());
  state.counters[CountBeside(counter, "own_read_bytes")] =
      static_cast<double>(files.OwnBytesRead());
  state.counters[CountBeside(counter, "own_written_bytes")] =
      static_cast<double>(files.OwnBytesWritten());
  ReportOwnFiles(state, files, CountBeside(counter, ""));
}

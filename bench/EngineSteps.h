#pragma once

#include "data/engine/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>

// The steps the engine runs while this lives, counted where its virtual machine checks for
// progress (every loop step: each row a statement walks, reads, checks or writes): on one
// connection, or on every connection opened meanwhile (the program's own open and close make
// theirs inside). The same work gives the same count on a busy machine as on a quiet one, and a
// reading, a check or a write done twice counts its steps twice, which a time ratio cannot tell
// from the machine's noise. The count belongs to the engine's version: an upgrade of SQLite may
// move it. Work under a step limit (StepLimit.h, which takes the connection's progress handler)
// is not counted.
class EngineSteps {
public:
  // The steps of db.
  explicit EngineSteps(Database& db) : m_db(&db) {
    sqlite3_progress_handler(m_db->Handle(), 1, &EngineSteps::Step, &m_steps);
  }
  // The steps of every connection opened while this lives (one such counter at a time).
  EngineSteps() {
    Opened() = &m_steps;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&EngineSteps::CountOnOpen));
  }
  ~EngineSteps() {
    if (m_db != nullptr) {
      sqlite3_progress_handler(m_db->Handle(), 0, nullptr, nullptr);
      return;
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&EngineSteps::CountOnOpen));
    Opened() = nullptr;
  }
  EngineSteps(const EngineSteps&) = delete;
  EngineSteps& operator=(const EngineSteps&) = delete;

  int64_t Count() const { return m_steps; }
  void Reset() { m_steps = 0; }

private:
  static int Step(void* steps) {
    ++*static_cast<int64_t*>(steps);
    return 0;
  }
  // The counter of the connections opened now; a connection that outlives it counts nowhere.
  static int64_t*& Opened() {
    static int64_t* steps = nullptr;
    return steps;
  }
  static int OpenedStep(void*) {
    if (Opened() != nullptr) ++*Opened();
    return 0;
  }
  static int CountOnOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_progress_handler(db, 1, &EngineSteps::OpenedStep, nullptr);
    return SQLITE_OK;
  }

  Database* m_db = nullptr;
  int64_t m_steps = 0;
};

// A counter of a benchmark: the steps of one more run of work on db, run outside the benchmark's
// time, as counting slows every step.
inline void ReportEngineSteps(benchmark::State& state, Database& db,
                              const std::function<void()>& work,
                              const char* counter = "engine_steps") {
  const EngineSteps steps(db);
  work();
  state.counters[counter] = static_cast<double>(steps.Count());
}

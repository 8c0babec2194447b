#pragma once

#include "data/engine/Database.h"

#include <sqlite3.h>

#include <cstdint>

// The steps the engine runs on a connection while this lives, counted where its virtual machine
// checks for progress (every loop step: each row a statement walks, reads or writes). The same
// work gives the same count on a busy machine as on a quiet one, and a reading done twice or a row
// written twice counts its steps twice, which a time ratio cannot tell from the machine's noise.
// The count belongs to the engine's version: an upgrade of SQLite may move it.
class EngineSteps {
public:
  explicit EngineSteps(Database& db) : m_db(db) {
    sqlite3_progress_handler(m_db.Handle(), 1, &EngineSteps::Step, this);
  }
  ~EngineSteps() { sqlite3_progress_handler(m_db.Handle(), 0, nullptr, nullptr); }
  EngineSteps(const EngineSteps&) = delete;
  EngineSteps& operator=(const EngineSteps&) = delete;

  int64_t Count() const { return m_steps; }

private:
  static int Step(void* steps) {
    ++static_cast<EngineSteps*>(steps)->m_steps;
    return 0;
  }

  Database& m_db;
  int64_t m_steps = 0;
};

#include "data/engine/StepLimit.h"

#include "data/engine/Database.h"

#include <sqlite3.h>

namespace {

// The engine calls back after every so many steps of a statement.
constexpr int kStepsPerCall = 1000;

} // namespace

StepLimit::StepLimit(Database& db, int64_t steps) : m_db(db), m_callsLeft(steps / kStepsPerCall) {
  sqlite3_progress_handler(m_db.Handle(), kStepsPerCall, &StepLimit::Progress, this);
}

StepLimit::~StepLimit() { sqlite3_progress_handler(m_db.Handle(), 0, nullptr, nullptr); }

int StepLimit::Progress(void* limit) {
  auto* self = static_cast<StepLimit*>(limit);
  --self->m_callsLeft;
  return self->Reached() ? 1 : 0;
}

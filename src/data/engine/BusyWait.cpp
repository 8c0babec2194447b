#include "data/engine/BusyWait.h"

#include "net/ServerUi.h"
#include "net/WaitClock.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

// The steady clock and the engine's own sleep: the program's tick can be fixed in tests, and a
// wait on it would never end.
class EngineWaitClock : public WaitClock {
public:
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Sleep(int milliseconds) override { sqlite3_sleep(milliseconds); }
};

struct BusyWaitState {
  EngineWaitClock steady;
  WaitClock* clock = &steady;
  int64_t since = 0;
  std::unique_ptr<ServerUi::WaitCursor> cursor;
};

// The steps begun on this thread and whether a wait ran out in them.
thread_local int t_steps = 0;
thread_local bool t_ranOutInStep = false;

BusyWaitState& State() {
  static BusyWaitState state;
  return state;
}

// The engine's busy handler: count is 0 at the first retry of a statement.
int WaitForOtherHolder(void*, int count) {
  BusyWaitState& state = State();
  if (t_ranOutInStep) {
    state.cursor.reset();
    return 0;
  }
  const int64_t now = state.clock->NowMs();
  if (count == 0) {
    state.since = now;
    if (!state.cursor) state.cursor = std::make_unique<ServerUi::WaitCursor>();
  }
  if (now - state.since >= BusyWait::kLimitMs) {
    state.cursor.reset();
    t_ranOutInStep = t_steps > 0;
    return 0;
  }
  // Short retries first: most writes of a desk end within milliseconds.
  state.clock->Sleep(count < 10 ? 5 : 50);
  return 1;
}

} // namespace

void BusyWait::Install(sqlite3* db) { sqlite3_busy_handler(db, WaitForOtherHolder, nullptr); }

void BusyWait::End() { State().cursor.reset(); }

void BusyWait::BeginStep() { ++t_steps; }

void BusyWait::EndStep() {
  if (--t_steps == 0) t_ranOutInStep = false;
}

bool BusyWait::RanOutInStep() { return t_ranOutInStep; }

void BusyWait::SetClock(WaitClock* clock) {
  BusyWaitState& state = State();
  state.clock = clock != nullptr ? clock : &state.steady;
}

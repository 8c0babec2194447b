#include "data/engine/BusyWait.h"

#include "data/engine/DbException.h"
#include "net/ServerUi.h"
#include "net/WaitClock.h"

#include <QCoreApplication>
#include <QThread>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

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
  BusyWait::WindowHooks window;
  bool windowOpen = false;
};

// The steps begun on this thread and whether a wait ran out in them.
thread_local int t_steps = 0;
thread_local bool t_ranOutInStep = false;
thread_local bool t_pumping = false;

BusyWaitState& State() {
  static BusyWaitState state;
  return state;
}

bool OnProgramThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

void CloseWindow(BusyWaitState& state) {
  if (!state.windowOpen) return;
  state.windowOpen = false;
  state.window.close();
}

// Past the quiet part of the wait the window stands and the windows paint; false once staff
// stopped the wait there.
bool WindowLetsWait(BusyWaitState& state, int64_t waitedMs) {
  if (waitedMs < BusyWait::kQuietMs || !state.window.pump || !OnProgramThread()) return true;
  if (!state.windowOpen) {
    state.windowOpen = true;
    state.window.open();
  }
  const int secondsLeft = static_cast<int>((BusyWait::kLimitMs - waitedMs + 999) / 1000);
  t_pumping = true;
  const bool wait = state.window.pump(secondsLeft);
  t_pumping = false;
  return wait;
}

// The engine's busy handler: count is 0 at the first retry of a statement.
int WaitForOtherHolder(void*, int count) {
  // A statement that got past the refusal while the windows paint (a raw begin or rollback) does
  // not wait inside the wait.
  if (t_pumping) return 0;
  BusyWaitState& state = State();
  if (t_ranOutInStep) {
    BusyWait::End();
    return 0;
  }
  const int64_t now = state.clock->NowMs();
  if (count == 0) {
    state.since = now;
    if (!state.cursor) state.cursor = std::make_unique<ServerUi::WaitCursor>();
  }
  if (now - state.since >= BusyWait::kLimitMs || !WindowLetsWait(state, now - state.since)) {
    BusyWait::End();
    t_ranOutInStep = t_steps > 0;
    return 0;
  }
  // Short retries first: most writes of a desk end within milliseconds.
  state.clock->Sleep(count < 10 ? 5 : 50);
  return 1;
}

} // namespace

void BusyWait::Install(sqlite3* db) { sqlite3_busy_handler(db, WaitForOtherHolder, nullptr); }

void BusyWait::End() {
  BusyWaitState& state = State();
  CloseWindow(state);
  state.cursor.reset();
}

void BusyWait::BeginStep() { ++t_steps; }

void BusyWait::EndStep() {
  if (--t_steps == 0) t_ranOutInStep = false;
}

bool BusyWait::RanOutInStep() { return t_ranOutInStep; }

void BusyWait::InstallWindowHooks(WindowHooks hooks) {
  BusyWaitState& state = State();
  CloseWindow(state);
  state.window = std::move(hooks);
}

bool BusyWait::Pumping() { return t_pumping; }

void BusyWait::ThrowIfPumping() {
  // The engine's own words for a lock it did not get.
  if (t_pumping) throw DbException(QStringLiteral("database is locked"), SQLITE_BUSY);
}

void BusyWait::SetClock(WaitClock* clock) {
  BusyWaitState& state = State();
  state.clock = clock != nullptr ? clock : &state.steady;
}

#pragma once

#include <functional>

class WaitClock;
struct sqlite3;

// How a connection meets another workstation's write: it waits for the lock, with the wait cursor
// shown, up to kLimitMs before its statement fails with "database is locked" (the error guard's
// "… bitte versuchen Sie es in einem Augenblick noch einmal"). A long write of another workstation
// (a user import, a merge) thus delays a desk action or an open instead of failing it. One thread
// uses the connections, so one wait runs at a time.
//
// A wait on the program's thread that lasts beyond kQuietMs shows the window the gui installs
// (WindowHooks): it says that another workstation writes and how long the wait may still last,
// lets the program's windows paint meanwhile, and staff can stop the wait there, which ends it as
// the limit does. Without the hooks (the core's tools and tests) only the cursor shows it.
namespace BusyWait {

inline constexpr int kLimitMs = 30000;
// A desk's usual waits of milliseconds show nothing but the cursor.
inline constexpr int kQuietMs = 1000;

// Makes the connection wait as above.
void Install(sqlite3* db);
// The statement that may have waited has ended: the wait cursor and the window go.
void End();
// A step of many statements begins and ends: a read under one lock (ReadSnapshot), or a step on
// connections of its own that reads the whole library (the backup's preparation, the move). Once
// a wait ran out in it, its later statements fail at once instead of each waiting the whole limit
// again, so a key that reads, or a backup, answers after one wait, with the busy message. Steps
// nest; per thread.
void BeginStep();
void EndStep();
// Whether a wait ran out in the step under way.
bool RanOutInStep();

// A step for the lifetime of the object.
class Step {
public:
  Step() { BeginStep(); }
  ~Step() { EndStep(); }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  bool RanOut() const { return RanOutInStep(); }
};

// The window of a long wait. The wait runs inside the engine's step of a statement, whose
// connection must not be used there, so pump lets only the windows paint and answer: none of the
// program's own work runs in it (QueuedCall waits, Pumping refuses statements). It never throws.
struct WindowHooks {
  std::function<void()> open;
  // Shows the seconds the wait may still last and lets the windows paint; false once staff
  // stopped the wait.
  std::function<bool(int secondsLeft)> pump;
  std::function<void()> close;
};
// Empty hooks: no window.
void InstallWindowHooks(WindowHooks hooks);
// Whether this thread is inside a wait's pump. A statement begun there fails at once as busy
// (ThrowIfPumping) without reaching the engine.
bool Pumping();
void ThrowIfPumping();

// The time base of the waits; nullptr puts back the steady clock (tests give their own).
void SetClock(WaitClock* clock);

} // namespace BusyWait

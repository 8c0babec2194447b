#pragma once

#include <cstdint>

// The time base of every wait on the server: the program uses the steady clock and the platform's
// sleep; tests put in a clock they advance themselves, so no test waits out a time-out.
class WaitClock {
public:
  virtual ~WaitClock() = default;

  // Milliseconds on a clock that never goes back; only differences mean anything.
  virtual int64_t NowMs() = 0;
  virtual void Sleep(int milliseconds) = 0;
};

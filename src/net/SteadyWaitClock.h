#pragma once

#include "net/WaitClock.h"

// The real time base: the steady clock, and sleeps through the platform layer.
class SteadyWaitClock : public WaitClock {
public:
  int64_t NowMs() override;
  void Sleep(int milliseconds) override;
};

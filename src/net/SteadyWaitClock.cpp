/*
 * Reads the steady clock in milliseconds and sleeps through the platform layer.
 */
#include "net/SteadyWaitClock.h"

#include "platform/Platform.h"

#include <chrono>

int64_t SteadyWaitClock::NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SteadyWaitClock::Sleep(int milliseconds) { Platform::Instance().Sleep(milliseconds); }

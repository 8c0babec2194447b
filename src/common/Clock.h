#pragma once

#include "common/OleDate.h"

// The one clock of the program: every "today" and "now" comes from here, so tests can fix it.
class Clock {
public:
  // The current local date and time, or the fixed time a test set.
  static OleDate Now();
  static void SetFixed(const OleDate& now);
  static void Reset();
  static bool IsFixed();
};

// Fixes the clock for the lifetime of the object (tests), then restores the real clock.
class FixedClock {
public:
  explicit FixedClock(const OleDate& now) { Clock::SetFixed(now); }
  ~FixedClock() { Clock::Reset(); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
};

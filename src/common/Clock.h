#pragma once

#include "common/OleDate.h"

// The one clock of the program: every "today" and "now" comes from here, so tests can fix it.
class Clock {
public:
  // The current local date and time, or the fixed time a test set.
  static OleDate Now();
  static void SetFixed(const OleDate& now);
  // Milliseconds of the monotonic tick count, which the changes of the local time (summer time)
  // never move, or the fixed tick a test set. For measuring spans, never for dates.
  static int64_t TickMs();
  static void SetFixedTick(int64_t milliseconds);
  // The real time and tick count again.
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

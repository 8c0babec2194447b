/*
 * Keeps a fixed date and a fixed tick count in function-local statics. Now and TickMs return them
 * when set, else the local time and the steady clock in milliseconds. Reset clears both; IsFixed
 * looks at the date only.
 */
#include "common/Clock.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace {
std::optional<OleDate>& Fixed() {
  static std::optional<OleDate> fixed;
  return fixed;
}
std::optional<int64_t>& FixedTick() {
  static std::optional<int64_t> fixed;
  return fixed;
}
} // namespace

OleDate Clock::Now() {
  if (Fixed()) return *Fixed();
  return OleDate(QDateTime::currentDateTime());
}

void Clock::SetFixed(const OleDate& now) { Fixed() = now; }

int64_t Clock::TickMs() {
  if (FixedTick()) return *FixedTick();
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void Clock::SetFixedTick(int64_t milliseconds) { FixedTick() = milliseconds; }

void Clock::Reset() {
  Fixed().reset();
  FixedTick().reset();
}

bool Clock::IsFixed() { return Fixed().has_value(); }

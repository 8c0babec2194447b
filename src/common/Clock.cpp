#include "common/Clock.h"

#include <QDateTime>

#include <optional>

namespace {
std::optional<OleDate>& Fixed() {
  static std::optional<OleDate> fixed;
  return fixed;
}
} // namespace

OleDate Clock::Now() {
  if (Fixed()) return *Fixed();
  return OleDate(QDateTime::currentDateTime());
}

void Clock::SetFixed(const OleDate& now) { Fixed() = now; }

void Clock::Reset() { Fixed().reset(); }

bool Clock::IsFixed() { return Fixed().has_value(); }

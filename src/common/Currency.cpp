/*
 * Implements fixed-point money arithmetic on a 64-bit count of ten-thousandths. A non-valid
 * operand is handed on unchanged, through Combined for binary operators, where invalid outranks
 * null. Otherwise results are computed with overflow-checked builtins, and any overflow, division
 * by zero or non-finite double yields an invalid value with raw zero. Both rounding paths,
 * DivRound for integers and FromRawDouble for doubles, round half away from zero.
 */
#include "common/Currency.h"

#include <cmath>
#include <limits>

namespace {

// Negating this value or dividing it by -1 overflows, so both results are made invalid.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Integer division rounding half away from zero (b != 0, no overflow of a / b).
int64_t DivRound(int64_t a, int64_t b) {
  const int64_t q = a / b;
  const int64_t r = a % b;
  // |r| * 2 >= |b|, written so that it cannot overflow.
  const uint64_t absR = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
  const uint64_t absB = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  // E.g. a = -250, b = 100: q = -2 and r = -50; 50 >= 100 - 50 and the signs differ, so the result
  // is -3.
  if (absR >= absB - absR) return ((a < 0) != (b < 0)) ? q - 1 : q + 1;
  return q;
}

} // namespace

Currency::Currency(int64_t units, int64_t fraction) {
  int64_t scaled = 0;
  if (__builtin_mul_overflow(units, kScale, &scaled) ||
      __builtin_add_overflow(scaled, fraction, &m_raw)) {
    // The builtin has already stored the wrapped sum in m_raw, so it is cleared.
    m_raw = 0;
    m_status = Invalid;
  }
}

Currency Currency::FromRaw(int64_t tenThousandths) { return Currency(tenThousandths, Valid); }

Currency Currency::FromDouble(double amount) { return FromRawDouble(amount * kScale); }

Currency Currency::FromRawDouble(double tenThousandths) {
  // std::round also rounds halves away from zero, matching DivRound.
  const double rounded = std::round(tenThousandths);
  // 2^63 is exactly representable; anything at or above it does not fit.
  if (!std::isfinite(rounded) || rounded >= 9223372036854775808.0 ||
      rounded < -9223372036854775808.0)
    return MakeInvalid();
  return Currency(static_cast<int64_t>(rounded), Valid);
}

Currency Currency::MakeNull() { return Currency(0, Null); }

Currency Currency::MakeInvalid() { return Currency(0, Invalid); }

Currency::Status Currency::Combined(const Currency& other) const {
  if (m_status == Invalid || other.m_status == Invalid) return Invalid;
  if (m_status == Null || other.m_status == Null) return Null;
  return Valid;
}

// E.g. raw 12350 (1.235): DivRound gives 124 cents, which scale back to 12400.
Currency Currency::RoundedToCents() const {
  if (m_status != Valid) return *this;
  const int64_t cents = DivRound(m_raw, 100);
  int64_t raw = 0;
  if (__builtin_mul_overflow(cents, int64_t{100}, &raw)) return MakeInvalid();
  return FromRaw(raw);
}

Currency Currency::operator-() const {
  if (m_status != Valid) return *this;
  if (m_raw == kMin) return MakeInvalid();
  return FromRaw(-m_raw);
}

Currency Currency::operator+(const Currency& other) const {
  const Status s = Combined(other);
  if (s != Valid) return Currency(0, s);
  int64_t raw = 0;
  if (__builtin_add_overflow(m_raw, other.m_raw, &raw)) return MakeInvalid();
  return FromRaw(raw);
}

Currency Currency::operator-(const Currency& other) const {
  const Status s = Combined(other);
  if (s != Valid) return Currency(0, s);
  int64_t raw = 0;
  if (__builtin_sub_overflow(m_raw, other.m_raw, &raw)) return MakeInvalid();
  return FromRaw(raw);
}

Currency Currency::operator*(int64_t factor) const {
  if (m_status != Valid) return *this;
  int64_t raw = 0;
  if (__builtin_mul_overflow(m_raw, factor, &raw)) return MakeInvalid();
  return FromRaw(raw);
}

Currency Currency::operator*(double factor) const {
  if (m_status != Valid) return *this;
  // The product is rounded and range-checked by FromRawDouble, e.g. raw 10000 * 0.155 gives 1550.
  return FromRawDouble(static_cast<double>(m_raw) * factor);
}

Currency Currency::operator/(int64_t divisor) const {
  if (m_status != Valid) return *this;
  // kMin / -1 is the one int64 quotient that does not fit.
  if (divisor == 0 || (m_raw == kMin && divisor == -1)) return MakeInvalid();
  return FromRaw(DivRound(m_raw, divisor));
}

Currency Currency::operator/(double divisor) const {
  if (m_status != Valid) return *this;
  if (divisor == 0.0) return MakeInvalid();
  return FromRawDouble(static_cast<double>(m_raw) / divisor);
}

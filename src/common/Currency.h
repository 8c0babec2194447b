#pragma once

#include <cstdint>

// An amount of money as a signed count of ten-thousandths, with a status. Results that do not fit
// (overflow, division by zero, a value that is not a number) are invalid; an invalid or null
// operand makes the result invalid or null in turn.
class Currency {
public:
  enum Status { Valid, Null, Invalid };

  static constexpr int64_t kScale = 10000;

  // Zero, valid.
  Currency() = default;
  // units + fraction ten-thousandths (the fraction carries its own sign: (-1, -5000) is -1.5).
  Currency(int64_t units, int64_t fraction);

  static Currency FromRaw(int64_t tenThousandths);
  // Rounded half away from zero to ten-thousandths; invalid when out of range or not a number.
  static Currency FromDouble(double amount);
  static Currency MakeNull();
  static Currency MakeInvalid();

  int64_t raw() const { return m_raw; }
  Status GetStatus() const { return m_status; }
  void SetStatus(Status status) { m_status = status; }
  bool IsValid() const { return m_status == Valid; }
  bool IsNull() const { return m_status == Null; }

  double ToDouble() const { return static_cast<double>(m_raw) / kScale; }
  // Rounded half away from zero to whole cents.
  Currency RoundedToCents() const;

  Currency operator-() const;
  Currency operator+(const Currency& other) const;
  Currency operator-(const Currency& other) const;
  Currency& operator+=(const Currency& other) { return *this = *this + other; }
  Currency& operator-=(const Currency& other) { return *this = *this - other; }
  Currency operator*(int64_t factor) const;
  Currency operator*(double factor) const;
  // Rounded half away from zero; division by zero gives an invalid value.
  Currency operator/(int64_t divisor) const;
  Currency operator/(double divisor) const;

  bool operator==(const Currency& other) const {
    return m_status == other.m_status && m_raw == other.m_raw;
  }
  bool operator!=(const Currency& other) const { return !(*this == other); }
  bool operator<(const Currency& other) const { return m_raw < other.m_raw; }
  bool operator>(const Currency& other) const { return m_raw > other.m_raw; }
  bool operator<=(const Currency& other) const { return m_raw <= other.m_raw; }
  bool operator>=(const Currency& other) const { return m_raw >= other.m_raw; }

private:
  Currency(int64_t raw, Status status) : m_raw(raw), m_status(status) {}
  static Currency FromRawDouble(double tenThousandths);
  // The status a result of this and other takes before its value is computed.
  Status Combined(const Currency& other) const;

  int64_t m_raw = 0;
  Status m_status = Valid;
};

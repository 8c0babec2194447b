#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

// A point in time as days since 30.12.1899 00:00 (the fraction is the time of day), with a status.
// Before 1899 the whole days are negative while the time of day still counts forward: -1.25 is
// 29.12.1899 06:00. Arithmetic and differences therefore work on a continuous day line.
class OleDate {
public:
  enum Status { Valid, Null, Invalid };

  // 30.12.1899 00:00, valid.
  OleDate() = default;
  explicit OleDate(double days);
  OleDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  explicit OleDate(const QDate& date);
  explicit OleDate(const QDateTime& dateTime);

  static OleDate MakeNull();
  static OleDate MakeInvalid();

  double value() const { return m_dt; }
  Status GetStatus() const { return m_status; }
  void SetStatus(Status status) { m_status = status; }
  bool IsValid() const { return m_status == Valid; }
  bool IsNull() const { return m_status == Null; }

  // Sets the date and time; an impossible date or time leaves the value invalid.
  bool SetDateTime(int year, int month, int day, int hour, int minute, int second);
  bool SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

  // Parts of the date; -1 when the value is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // 1 = Sunday ... 7 = Saturday.
  int GetDayOfWeek() const;
  // 1 ... 366.
  int GetDayOfYear() const;

  // The same day at 00:00.
  OleDate DatePart() const;

  // strftime-like: %d %m %Y %y %H %M %S %j %w %%; other characters are copied.
  // "" when the value is not valid.
  QString Format(const QString& format) const;

  QDate ToQDate() const;
  QDateTime ToQDateTime() const;

  // Days on the continuous day line (time of day counting forward also before 1899).
  double ToLinearDays() const;
  static OleDate FromLinearDays(double days);

  OleDate operator+(double days) const;
  OleDate operator-(double days) const;
  OleDate& operator+=(double days);
  OleDate& operator-=(double days);
  // Difference in days.
  double operator-(const OleDate& other) const;

  bool operator==(const OleDate& other) const;
  bool operator!=(const OleDate& other) const { return !(*this == other); }
  bool operator<(const OleDate& other) const;
  bool operator>(const OleDate& other) const { return other < *this; }
  bool operator<=(const OleDate& other) const { return !(other < *this); }
  bool operator>=(const OleDate& other) const { return !(*this < other); }

  // Range of dates the value may hold: 1.1.100 to 31.12.9999.
  static constexpr double kMinDays = -657434.0;
  static constexpr double kMaxDays = 2958465.99999;

private:
  struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
  };
  bool ToParts(Parts* parts) const;

  double m_dt = 0.0;
  Status m_status = Valid;
};

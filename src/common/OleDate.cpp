/*
 * Converts between OleDate's stored day count and calendar parts. Whole days map to and from
 * proleptic Gregorian dates by era arithmetic around 1.1.1970, shifted by kEpochOffset, and the
 * fraction holds the time of day. Before 30.12.1899 the stored form subtracts the time from a
 * negative whole day. Arithmetic and ordering therefore go through ToLinearDays and
 * FromLinearDays, which translate to and from a continuous line. Every getter decodes through
 * ToParts, which fails for any status but Valid.
 */
#include "common/OleDate.h"

#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1.1.1970 back to 30.12.1899.
constexpr int64_t kEpochOffset = -25569;

// Rounds the quotient toward minus infinity: FloorDiv(-1, 86400) is -1 where plain division gives
// 0, which ToParts needs for times before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1.1.1970 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counts years from March, so the leap day ends its year; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // doy is the day within the March-based year. (153 * mp + 2) / 5 gives the days before month mp,
  // e.g. mp = 1 (April) gives 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era holds 146097 days; subtracting 719468 moves the origin from 1.3.0000 to 1.1.1970.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Divides the day of the era into years of 365 days, corrected for the leap days every 4, 100
  // and 400 years.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0 to 9 are March to December; 10 and 11 are January and February, which move the year on by
  // one below.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2));
  *month = m;
  *day = d;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool InRange(double days) {
  return std::isfinite(days) && days >= OleDate::kMinDays && days <= OleDate::kMaxDays;
}

} // namespace

// The number is stored as given; values out of range or not finite keep it but are marked Invalid.
OleDate::OleDate(double days) : m_dt(days), m_status(InRange(days) ? Valid : Invalid) {}

OleDate::OleDate(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

OleDate::OleDate(const QDate& date) {
  // A null QDate gives Null with the default 0.0, kept apart from Invalid.
  if (date.isNull()) {
    m_status = Null;
  } else if (!date.isValid() || !SetDate(date.year(), date.month(), date.day())) {
    m_status = Invalid;
  }
}

OleDate::OleDate(const QDateTime& dateTime) {
  if (dateTime.isNull()) {
    m_status = Null;
    return;
  }
  const QDate d = dateTime.date();
  const QTime t = dateTime.time();
  if (!dateTime.isValid() ||
      !SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()))
    m_status = Invalid;
}

OleDate OleDate::MakeNull() {
  OleDate d;
  d.m_status = Null;
  return d;
}

OleDate OleDate::MakeInvalid() {
  OleDate d;
  d.m_status = Invalid;
  return d;
}

bool OleDate::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Years below 100 are refused as well as impossible dates, e.g. 29.2.1900, since 1900 is no leap
  // year.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    m_dt = 0.0;
    m_status = Invalid;
    return false;
  }
  // DaysFromCivil(1899, 12, 30) is -25569, so subtracting kEpochOffset makes the epoch 0 and
  // 1.1.1970 25569.
  const double whole = static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
  const double time = (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
  *this = FromLinearDays(whole + time);
  return m_status == Valid;
}

double OleDate::ToLinearDays() const {
  if (m_dt >= 0.0) return m_dt;
  // The negative stored form keeps the time of day as a positive fraction behind the day.
  const double whole = std::trunc(m_dt);
  // Example: -1.25 gives whole -1, then -1 + 0.25 = -0.75 on the continuous line.
  return whole + (whole - m_dt);
}

OleDate OleDate::FromLinearDays(double days) {
  if (!std::isfinite(days)) return MakeInvalid();
  const double whole = std::floor(days);
  const double fraction = days - whole;
  // The reverse: -0.75 gives floor -1 and fraction 0.25, stored as -1.25. Whole negative days, and
  // all values from 0 up, are stored unchanged.
  return OleDate(whole < 0.0 && fraction > 0.0 ? whole - fraction : days);
}

bool OleDate::ToParts(Parts* parts) const {
  if (m_status != Valid) return false;
  // Rounds to whole seconds before splitting, so a value just short of a second shows that second.
  const int64_t seconds = std::llround(ToLinearDays() * kSecondsPerDay);
  const int64_t day = FloorDiv(seconds, kSecondsPerDay);
  const int64_t secondOfDay = seconds - day * kSecondsPerDay;
  CivilFromDays(day + kEpochOffset, &parts->year, &parts->month, &parts->day);
  parts->hour = static_cast<int>(secondOfDay / 3600);
  parts->minute = static_cast<int>(secondOfDay / 60 % 60);
  parts->second = static_cast<int>(secondOfDay % 60);
  // 30.12.1899 was a Saturday.
  parts->dayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
  // day + kEpochOffset counts from 1.1.1970, like DaysFromCivil, so the difference is the day of
  // the year counted from 0.
  parts->dayOfYear = static_cast<int>(day + kEpochOffset - DaysFromCivil(parts->year, 1, 1)) + 1;
  return true;
}

int OleDate::GetYear() const {
  Parts p;
  return ToParts(&p) ? p.year : -1;
}

int OleDate::GetMonth() const {
  Parts p;
  return ToParts(&p) ? p.month : -1;
}

int OleDate::GetDay() const {
  Parts p;
  return ToParts(&p) ? p.day : -1;
}

int OleDate::GetHour() const {
  Parts p;
  return ToParts(&p) ? p.hour : -1;
}

int OleDate::GetMinute() const {
  Parts p;
  return ToParts(&p) ? p.minute : -1;
}

int OleDate::GetSecond() const {
  Parts p;
  return ToParts(&p) ? p.second : -1;
}

int OleDate::GetDayOfWeek() const {
  Parts p;
  return ToParts(&p) ? p.dayOfWeek : -1;
}

int OleDate::GetDayOfYear() const {
  Parts p;
  return ToParts(&p) ? p.dayOfYear : -1;
}

OleDate OleDate::DatePart() const {
  Parts p;
  // A value that is not valid comes back unchanged, keeping its status.
  if (!ToParts(&p)) return *this;
  return OleDate(p.year, p.month, p.day);
}

QString OleDate::Format(const QString& format) const {
  Parts p;
  if (!ToParts(&p)) return QString();
  const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  QString out;
  out.reserve(format.size() + 8);
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i);
    // A lone "%" at the end is copied as it stands.
    if (c != u'%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const QChar code = format.at(++i);
    switch (code.unicode()) {
      case u'd':
        out += two(p.day);
        break;
      case u'm':
        out += two(p.month);
        break;
      case u'Y':
        out += QString::number(p.year);
        break;
      case u'y':
        // Year 2024 gives "24", year 105 gives "05".
        out += two(p.year % 100);
        break;
      case u'H':
        out += two(p.hour);
        break;
      case u'M':
        out += two(p.minute);
        break;
      case u'S':
        out += two(p.second);
        break;
      case u'j':
        out += QStringLiteral("%1").arg(p.dayOfYear, 3, 10, QLatin1Char('0'));
        break;
      case u'w':
        // 0 is Sunday and 6 is Saturday.
        out += QString::number(p.dayOfWeek - 1);
        break;
      case u'%':
        out += u'%';
        break;
      default:
        // An unknown code is copied together with its "%".
        out += c;
        out += code;
    }
  }
  return out;
}

QDate OleDate::ToQDate() const {
  Parts p;
  return ToParts(&p) ? QDate(p.year, p.month, p.day) : QDate();
}

QDateTime OleDate::ToQDateTime() const {
  Parts p;
  if (!ToParts(&p)) return QDateTime();
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

OleDate OleDate::operator+(double days) const {
  // Null and invalid values pass through arithmetic unchanged.
  if (m_status != Valid) return *this;
  return FromLinearDays(ToLinearDays() + days);
}

OleDate OleDate::operator-(double days) const { return *this + (-days); }

OleDate& OleDate::operator+=(double days) { return *this = *this + days; }

OleDate& OleDate::operator-=(double days) { return *this = *this - days; }

double OleDate::operator-(const OleDate& other) const {
  // Computed from the stored numbers whatever either status is.
  return ToLinearDays() - other.ToLinearDays();
}

bool OleDate::operator==(const OleDate& other) const {
  // Equality compares status and the stored number; the ordering below compares only the
  // continuous day values.
  return m_status == other.m_status && m_dt == other.m_dt;
}

bool OleDate::operator<(const OleDate& other) const {
  return ToLinearDays() < other.ToLinearDays();
}

/*
 * Holds one database value tagged with its DbType and converts it between types: whole types
 * (Currency included) keep it in m_int, Single, Double and Date in m_real, and Text in m_text.
 * As() dispatches to the To... accessors, which read whichever field the current type uses. Text
 * is trimmed and parsed as a number, or as a date through ParseDateText. Non-finite or
 * out-of-range reals are clamped.
 */
#include "data/engine/DbValue.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Non-finite values give 0. Bounds of ±9.2e18 stay below 2^63, so llround cannot overflow. Halves
// round away from zero: 2.5 gives 3.
int64_t RoundToInt64(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return std::llround(value);
}

// Same bounds as RoundToInt64, but the value is cut toward zero: -2.7 gives -2.
int64_t TruncateToInt64(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// The types stored in m_int. Currency counts as one, so Long 5 converts to a Currency raw value of
// 5, which is 0.0005.
bool IsWhole(DbType type) {
  return type == DbType::Short || type == DbType::Long || type == DbType::Byte ||
         type == DbType::Bool || type == DbType::Currency;
}

} // namespace

DbValue::DbValue(int16_t value) : m_type(DbType::Short), m_int(value) {}
DbValue::DbValue(int32_t value) : m_type(DbType::Long), m_int(value) {}
DbValue::DbValue(uint8_t value) : m_type(DbType::Byte), m_int(value) {}
DbValue::DbValue(bool value) : m_type(DbType::Bool), m_int(value ? 1 : 0) {}
DbValue::DbValue(float value) : m_type(DbType::Single), m_real(value) {}
DbValue::DbValue(double value) : m_type(DbType::Double), m_real(value) {}

// An invalid amount leaves the value Null, the member default.
DbValue::DbValue(const Currency& value) {
  if (value.IsValid()) {
    m_type = DbType::Currency;
    m_int = value.raw();
  }
}

// An invalid date likewise leaves the value Null.
DbValue::DbValue(const OleDate& value) {
  if (value.IsValid()) {
    m_type = DbType::Date;
    m_real = value.value();
  }
}

DbValue::DbValue(const QString& value) : m_type(DbType::Text), m_text(value) {}

DbValue DbValue::Empty() {
  DbValue v;
  v.m_type = DbType::Empty;
  return v;
}

// 3000000000 is above 2147483647, so it comes back as Double 3e9.
DbValue DbValue::FromInt64(int64_t value) {
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
    return DbValue(static_cast<int32_t>(value));
  return DbValue(static_cast<double>(value));
}

DbValue DbValue::As(DbType type) const {
  // Null and Empty come back unchanged whatever type is asked for.
  if (IsNull() || type == m_type) return *this;
  switch (type) {
    case DbType::Empty:
    case DbType::Null:
      return DbValue();
    case DbType::Short:
      return DbValue(ToShort());
    case DbType::Long:
      return DbValue(ToLong());
    case DbType::Byte:
      // The cast keeps the low 8 bits: 300 gives 44.
      return DbValue(static_cast<uint8_t>(ToInt64()));
    case DbType::Bool:
      return DbValue(ToBool());
    case DbType::Single:
      return DbValue(static_cast<float>(ToDouble()));
    case DbType::Double:
      return DbValue(ToDouble());
    case DbType::Currency:
      return DbValue(ToCurrency());
    case DbType::Date:
      return DbValue(ToDate());
    case DbType::Text:
      return DbValue(ToText());
  }
  // Reached only for a type code outside the named enum values.
  return DbValue();
}

int64_t DbValue::ToInt64() const {
  if (IsWhole(m_type)) return m_int;
  switch (m_type) {
    case DbType::Single:
    case DbType::Double:
    case DbType::Date:
      return TruncateToInt64(m_real);
    case DbType::Text: {
      bool ok = false;
      // Trying the integer parse first keeps large whole texts exact. The double fallback
      // truncates, so "12.9" gives 12, and unparseable text gives 0.
      const qlonglong n = m_text.trimmed().toLongLong(&ok);
      if (ok) return n;
      const double d = m_text.trimmed().toDouble(&ok);
      return ok ? TruncateToInt64(d) : 0;
    }
    default:
      return 0;
  }
}

// These narrow without clamping: 70000 read as a Short gives 4464.
int32_t DbValue::ToLong() const { return static_cast<int32_t>(ToInt64()); }
int16_t DbValue::ToShort() const { return static_cast<int16_t>(ToInt64()); }

double DbValue::ToDouble() const {
  if (IsWhole(m_type)) return static_cast<double>(m_int);
  switch (m_type) {
    case DbType::Single:
    case DbType::Double:
    case DbType::Date:
      return m_real;
    case DbType::Text:
      // Unparseable text reads as 0.0.
      return m_text.trimmed().toDouble();
    default:
      return 0.0;
  }
}

bool DbValue::ToBool() const {
  if (IsWhole(m_type)) return m_int != 0;
  if (m_type == DbType::Text) return ToDouble() != 0.0;
  // Single, Double and Date are true when nonzero; Null and Empty are false.
  return !IsNull() && m_real != 0.0;
}

OleDate DbValue::ToDate() const {
  if (IsNull()) return OleDate::MakeNull();
  if (m_type == DbType::Text) return ParseDateText(m_text);
  return OleDate(ToDouble());
}

Currency DbValue::ToCurrency() const {
  if (IsNull()) return Currency::MakeNull();
  if (IsWhole(m_type)) return Currency::FromRaw(m_int);
  if (m_type == DbType::Text) {
    bool ok = false;
    const double amount = m_text.trimmed().toDouble(&ok);
    // Text is a decimal amount, unlike whole numbers, which are raw ten-thousandths. Unparseable
    // text gives an invalid amount rather than a null one.
    return ok ? Currency::FromDouble(amount) : Currency::MakeInvalid();
  }
  // Reals and dates are taken as raw ten-thousandths: Double 12.5 rounds to raw 13, which is
  // 0.0013.
  return Currency::FromRaw(RoundToInt64(m_real));
}

QString DbValue::ToText() const {
  switch (m_type) {
    case DbType::Empty:
    case DbType::Null:
      return QString();
    case DbType::Text:
      return m_text;
    case DbType::Currency:
      // Raw ten-thousandths are divided by the scale and written with up to 19 significant digits.
      return QString::number(static_cast<double>(m_int) / Currency::kScale, 'g', 19);
    case DbType::Date: {
      const OleDate date(m_real);
      // The time is appended only when the hour, minute or second is nonzero, so midnight prints
      // the date alone.
      const bool hasTime = date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0;
      return date.Format(hasTime ? QStringLiteral("%d.%m.%Y %H:%M:%S")
                                 : QStringLiteral("%d.%m.%Y"));
    }
    case DbType::Single:
    case DbType::Double:
      return QString::number(m_real, 'g', 15);
    default:
      return QString::number(m_int);
  }
}

// The types must match exactly, so Long 1 differs from Double 1.0, and Null differs from Empty.
// Two Nulls compare equal.
bool DbValue::operator==(const DbValue& other) const {
  if (m_type != other.m_type) return false;
  if (IsWhole(m_type)) return m_int == other.m_int;
  if (m_type == DbType::Text) return m_text == other.m_text;
  if (IsNull()) return true;
  return m_real == other.m_real;
}

OleDate DbValue::ParseDateText(const QString& text) {
  static const QRegularExpression dotted(
      QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::("
                     "\\d{2}))?)?\\s*$"));
  static const QRegularExpression iso(QStringLiteral(
      "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
  int year = 0, month = 0, day = 0;
  QRegularExpressionMatch m = dotted.match(text);
  if (m.hasMatch()) {
    day = m.captured(1).toInt();
    month = m.captured(2).toInt();
    year = m.captured(3).toInt();
    // A two-digit year below 30 lands in the 2000s: 29 gives 2029, 30 gives 1930.
    if (m.capturedLength(3) == 2) year += year < 30 ? 2000 : 1900;
  } else {
    m = iso.match(text);
    if (!m.hasMatch()) return OleDate::MakeInvalid();
    year = m.captured(1).toInt();
    month = m.captured(2).toInt();
    day = m.captured(3).toInt();
  }
  // Missing time groups capture empty text, which toInt reads as 0, giving midnight. SetDateTime's
  // refusal, for example of month 13, yields an invalid date.
  OleDate date;
  if (!date.SetDateTime(year, month, day, m.captured(4).toInt(), m.captured(5).toInt(),
                        m.captured(6).toInt()))
    return OleDate::MakeInvalid();
  return date;
}

#include "common/Conversions.h"

#include "common/CharClasses.h"
#include "common/Clock.h"
#include "common/TextHelpers.h"
#include "platform/Platform.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace {

qsizetype SkipSpace(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsCSpace(text.at(i)))
    ++i;
  return i;
}

// Digits of the amount, without sign, as text: units, decimal point, cents.
QString LocaleAmountText(const QLocale& locale, uint64_t cents) {
  return locale.toString(static_cast<qulonglong>(cents / 100)) + locale.decimalPoint() +
         locale.toString(static_cast<qulonglong>(cents % 100))
             .rightJustified(2, locale.zeroDigit().at(0));
}

} // namespace

QString LongToStr(int32_t value, int16_t radix) {
  if (radix < 2 || radix > 36) return QString();
  if (radix == 10) return QString::number(value);
  return QString::number(static_cast<uint32_t>(value), radix);
}

int32_t StrToLong(const QString& text) {
  qsizetype i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
    negative = text.at(i++) == u'-';
  // The magnitude stops growing once it is past the 32-bit range, so it never overflows.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text.at(i)); ++i) {
    magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<int32_t>(-magnitude);
  return static_cast<int32_t>(std::min<int64_t>(magnitude, kLimit - 1));
}

int16_t StrToShort(const QString& text) {
  const int32_t value = StrToLong(text);
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    Platform::Instance().SystemMessageBox(
        QStringLiteral("Überlauf bei String-zu-Short-Konvertierung"), MB_OK);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

double StrToDouble(const QString& text) {
  // The longest prefix of the form [sign] digits [. digits] [e [sign] digits].
  qsizetype i = SkipSpace(text);
  std::string number;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
    if (text.at(i) == u'-') number += '-';
    ++i;
  }
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text.at(i)); ++i, anyDigit = true)
    number += static_cast<char>(text.at(i).unicode());
  if (i < text.size() && text.at(i) == u'.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text.at(i)); ++i, anyDigit = true)
      number += static_cast<char>(text.at(i).unicode());
  }
  if (!anyDigit) return 0.0;
  if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text.at(j) == u'-' || text.at(j) == u'+'))
      exponent += static_cast<char>(text.at(j++).unicode());
    if (j < text.size() && IsDigit(text.at(j))) {
      for (; j < text.size() && IsDigit(text.at(j)); ++j)
        exponent += static_cast<char>(text.at(j).unicode());
      number += exponent;
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large gives infinity, too small zero, with the sign, as the runtime does.
    const bool negative = number.front() == '-';
    const auto e = number.find('e');
    const bool tiny = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) value = -value;
  }
  return value;
}

QString DoubleToStr(double value, bool noExponentBelowOne) {
  // Values between -1 and 1 are written shifted by one and the one taken back from the leading
  // digit afterwards, so they never come out in exponent notation.
  int shift = 0;
  if (noExponentBelowOne && value > 0.0 && value < 1.0) {
    value += 1.0;
    shift = 1;
  } else if (noExponentBelowOne && value < 0.0 && value > -1.0) {
    value -= 1.0;
    shift = -1;
  }
  QString text = QString::number(value, 'g', 10);
  if (!text.contains(u'.') && !text.contains(u'e') && std::isfinite(value))
    text += QStringLiteral(".0");
  if (shift != 0) {
    // The leading digit is 1, or 2 when ten digits rounded the value up to a whole one.
    const qsizetype digit = shift > 0 ? 0 : 1;
    text[digit] = QChar(text.at(digit).unicode() - 1);
  }
  return text;
}

int32_t RoundToLong(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  const double rounded = value - t < 0.5 ? t : std::trunc(value + 1.0);
  if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

int16_t CountDigits(int32_t value) {
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int16_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

namespace {
QString& StoredCurrencySymbol() {
  static QString symbol;
  return symbol;
}
} // namespace

QString CurrencySymbol() {
  const QString locale = Platform::Instance().LocaleCurrencySymbol();
  return locale.isEmpty() ? StoredCurrencySymbol() : locale;
}

void SetStoredCurrencySymbol(const QString& symbol) { StoredCurrencySymbol() = symbol; }

QString NewAmountsCurrencySymbol() {
  const QString locale = Platform::Instance().LocaleCurrencySymbol();
  return locale.isEmpty() ? QStringLiteral("€") : locale;
}

const QLocale& ProgramLocale() {
  static const QLocale german(QLocale::German, QLocale::Germany);
  return german;
}

QString CurrencyToStr(const Currency& amount, bool withoutSymbol) {
  if (!amount.IsValid()) return QString();
  const Currency rounded = amount.RoundedToCents();
  if (!rounded.IsValid()) return QString();
  const QLocale& locale = ProgramLocale();
  const QString symbol = CurrencySymbol();
  const int64_t cents = rounded.raw() / 100;
  const uint64_t magnitude =
      cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  // The locale's pattern for one unit with a stand-in symbol, then amount and symbol put in.
  const QString marker(QChar(0xE000));
  const QString one = locale.toString(1);
  QString pattern = locale.toCurrencyString(cents < 0 ? qlonglong(-1) : qlonglong(1), marker);
  pattern.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
  QString text = pattern;
  text.replace(text.lastIndexOf(one), one.size(), LocaleAmountText(locale, magnitude));
  if (!withoutSymbol) return text.replace(marker, symbol);
  text.remove(marker);
  text.remove(u' ');
  if (text.contains(u'-')) text = u'-' + text.remove(u'-');
  return text;
}

bool StrToCurrency(Currency& amount, const QString& text, bool required) {
  const QLocale& locale = ProgramLocale();
  const QString symbol = CurrencySymbol();
  QString work = text;
  if (!symbol.isEmpty()) work.remove(symbol);
  Trimmed(work);
  // "1.50" typed for one euro fifty: a last point with one or two digits behind it, in a text
  // without a comma, is the decimal mark; "1.500" keeps the point as the thousands separator.
  // The number may end in a sign ("1.50-" is minus one fifty).
  static const QRegularExpression pointBeforeCents(uR"(\.\d{1,2}(?=\s*-?$))"_s);
  if (!work.contains(locale.decimalPoint())) {
    const QRegularExpressionMatch cents = pointBeforeCents.match(work);
    if (cents.hasMatch()) work.replace(cents.capturedStart(), 1, locale.decimalPoint());
  }
  const QString group = locale.groupSeparator();
  if (!group.isEmpty()) work.remove(group);
  work.replace(locale.decimalPoint(), QStringLiteral("."));
  Trimmed(work);
  if (work.isEmpty()) {
    amount = Currency::MakeNull();
    return !required;
  }
  QString sign;
  if (work.contains(u'-')) {
    sign = QStringLiteral("-");
    work.remove(u'-');
    // "1,50 -": the blank before a sign behind the number goes with it.
    Trimmed(work);
  }
  const qsizetype point = work.indexOf(u'.');
  if (point < 0)
    work += QStringLiteral(".00");
  else if (point == work.size() - 1)
    work += QStringLiteral("00");
  else if (point == work.size() - 2)
    work += u'0';
  if (work.startsWith(u'.')) work.prepend(u'0');
  work.truncate(work.indexOf(u'.') + 3);

  // Only the text the number itself gives back is an amount: no letters, no second point, no
  // leading zeros, at most ten significant digits.
  QString canonical = DoubleToStr(StrToDouble(work), true);
  if (canonical.size() - canonical.indexOf(u'.') == 2) canonical += u'0';
  if (work != canonical) return false;

  // Ten digits can exceed 32 bits, so the units are read at full width.
  const qsizetype dot = work.indexOf(u'.');
  const int64_t units = work.left(dot).toLongLong();
  const int64_t cents = work.mid(dot + 1, 2).toLongLong();
  const int64_t raw = units * Currency::kScale + cents * 100;
  amount = Currency::FromRaw(sign.isEmpty() ? raw : -raw);
  return true;
}

bool StrToPlainCurrency(Currency& amount, const QString& text) {
  Currency read;
  if (!StrToCurrency(read, text, true)) return false;
  const QString plain = CurrencyToStr(read, true);
  QString typed = text;
  // A point that was read as the decimal mark stands for the comma of the plain form.
  const QString mark = ProgramLocale().decimalPoint();
  if (!typed.contains(mark) && typed.lastIndexOf(u'.') >= 0)
    typed.replace(typed.lastIndexOf(u'.'), 1, mark);
  if (text != plain && typed != plain) return false;
  amount = read;
  return true;
}

QString FormatDate(const OleDate& date, int16_t mode) {
  if (!date.IsValid()) return QString();
  switch (mode) {
    case 1:
      return date.Format(QStringLiteral("%d.%m.%Y %H:%M:%S"));
    case 2:
      return date.Format(QStringLiteral("%H:%M:%S"));
    default:
      return date.Format(QStringLiteral("%d.%m.%Y"));
  }
}

OleDate GetToday(bool withTime) {
  const OleDate now = Clock::Now();
  return withTime ? now : now.DatePart();
}

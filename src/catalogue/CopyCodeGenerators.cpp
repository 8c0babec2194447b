/*
 * Computes the codes of a series of copies from a start text: shelf-mark counters, inventory
 * numbers and media codes, plus the last value of a series that the previews show. All functions
 * are static and keep no state. The series functions give an empty text for an empty start and
 * kInvalid for a start that cannot reach the requested value.
 */
#include "catalogue/CopyCodeGenerators.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

const QString CopyCodeGenerators::kInvalid = u"#?"_s;

namespace {

// At most this many zeros stand in front of a counted shelf-mark number.
constexpr qsizetype kMaxMarkCounterZeros = 4;

} // namespace

QString CopyCodeGenerators::FormatMarkCounter(const QString& start, int32_t index) {
  if (start.isEmpty()) return QString();
  if (IsInteger(start, false)) {
    bool ok = false;
    const qlonglong value = start.toLongLong(&ok);
    // The check keeps value + index within 64 bits. Example: start "007" with index 5 gives 12,
    // and one zero pads it back to three characters, "012".
    if (!ok || value > std::numeric_limits<qlonglong>::max() - index) return kInvalid;
    const QString digits = QString::number(value + index);
    // A result already as long as the start gets no padding, and at most four zeros are ever
    // added.
    const qsizetype zeros = std::min(kMaxMarkCounterZeros, start.size() - digits.size());
    return zeros > 0 ? QString(zeros, u'0') + digits : digits;
  }
  if (start.size() != 1) return kInvalid;
  const QChar letter = start.front();
  const char16_t lower = letter.toLower().unicode();
  // The range test uses the lowercase form so both cases share it. Start "Y" with index 1 gives
  // "Z", but index 2 would pass 'z' and gives "#?".
  if (lower < u'a' || lower > u'z' || lower + index > u'z') return kInvalid;
  return QChar(static_cast<char16_t>(letter.unicode() + index));
}

QString CopyCodeGenerators::IncrementCodeText(const QString& code, int32_t n) {
  const auto isDigit = [&code](qsizetype position) {
    return code[position] >= u'0' && code[position] <= u'9';
  };
  qsizetype end = code.size();
  // Scans back to the last run of digits. Example: "AB099X" with n 2 finds the run "099" between
  // positions 2 and 5.
  while (end > 0 && !isDigit(end - 1))
    --end;
  if (end == 0) return code + QString::number(n);
  qsizetype begin = end;
  while (begin > 0 && isDigit(begin - 1))
    --begin;
  QString digits = code.mid(begin, end - begin);
  int64_t carry = n;
  // Adds from the right with carry, so "099" + 2 becomes "101" and the result is "AB101X". "99" +
  // 1 leaves carry 1, which is prepended to give "100". An n of zero or less leaves the digits
  // unchanged.
  for (qsizetype position = digits.size() - 1; position >= 0 && carry > 0; --position) {
    const int64_t sum = (digits[position].unicode() - u'0') + carry;
    digits[position] = QChar(static_cast<char16_t>(u'0' + sum % 10));
    carry = sum / 10;
  }
  if (carry > 0) digits.prepend(QString::number(carry));
  return code.left(begin) + digits + code.mid(end);
}

bool CopyCodeGenerators::ParseInvNumber(const QString& text, int32_t& number) {
  if (!IsInteger(text, false)) return false;
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value > std::numeric_limits<int32_t>::max()) return false;
  number = static_cast<int32_t>(value);
  return true;
}

QString CopyCodeGenerators::LastGeneratedInvNumber(const QString& start, int32_t count) {
  if (start.isEmpty()) return QString();
  int32_t first = 0;
  if (!ParseInvNumber(start, first)) return kInvalid;
  // Summed in 64 bits so it cannot wrap. Example: start "1000" with count 5 gives "1004".
  const int64_t last = int64_t{first} + count - 1;
  if (last > std::numeric_limits<int32_t>::max()) return kInvalid;
  return QString::number(last);
}

QString CopyCodeGenerators::LastGeneratedMCode(const QString& start, int32_t count,
                                               int16_t auxCodeLength, bool cardsInAdvance) {
  if (start.isEmpty()) return QString();
  if (start.startsWith(u'-')) {
    // A start with a leading minus is accepted only when cards are printed in advance, for example
    // "-123456".
    if (!cardsInAdvance || start.size() < 7 || !IsInteger(QStringView(start).mid(1), false))
      return kInvalid;
  } else if (start.size() < auxCodeLength) {
    return kInvalid;
  }
  // The last code lies count - 1 steps on, so a count of 1 returns the start unchanged.
  return IncrementCodeText(start, count - 1);
}

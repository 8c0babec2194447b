/*
 * Text helpers for user input: trimming with the C runtime's blanks, replacing characters and
 * substrings, splitting into a caller's list, recognising integers and a trailing number, and
 * checking typed dates and designations. ParseDateInput parses with the day-month-year pattern and
 * grades the date against today. CheckDateInput and CheckDesignation add a system message box
 * through ShowMessage, with the German text of the first failed check.
 */
#include "common/TextHelpers.h"

#include "common/CharClasses.h"
#include "common/Conversions.h"
#include "platform/Platform.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>

#include <algorithm>
#include <cmath>

namespace {

QString TrimLeft(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsCSpace(text.at(i)))
    ++i;
  return text.mid(i);
}

QString TrimRight(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && IsCSpace(text.at(n - 1)))
    --n;
  return text.left(n);
}

// Position of the first character of text that is in chars, -1 when none.
qsizetype FindAnyOf(const QString& text, QStringView chars) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (chars.contains(text.at(i))) return i;
  return -1;
}

// Reads day, month and four-digit year in that order, one or two digits for day and month, as
// German regional settings read a typed date: "2.9.2000", "2/9/2000", "2-9-2000" and "2. 9. 2000"
// alike. One blank at most on either side of a separator keeps the longest date the fields must
// take at kDateInputLength. An impossible day is not valid.
OleDate ParseDayMonthYear(const QString& text) {
  // Static, so the pattern is compiled once; the captures are day, month and year, and they are
  // handed to OleDate year first.
  static const QRegularExpression dayMonthYear(
      QStringLiteral(R"(^\s*([0-9]{1,2})\s?[./-]\s?([0-9]{1,2})\s?[./-]\s?([0-9]{4})\s*$)"));
  const QRegularExpressionMatch fields = dayMonthYear.match(text);
  if (!fields.hasMatch()) return OleDate::MakeInvalid();
  return OleDate(fields.captured(3).toInt(), fields.captured(2).toInt(),
                 fields.captured(1).toInt());
}

void ShowMessage(const QString& text) { Platform::Instance().SystemMessageBox(text, MB_OK); }

} // namespace

bool ReplaceChars(QString& text, QStringView chars, QStringView replacement) {
  if (text.isEmpty() || chars.isEmpty()) return false;
  for (const QChar c : replacement)
    if (chars.contains(c)) return false;
  // The result is built apart from text, so an inserted replacement is never examined again for
  // chars.
  QString result;
  result.reserve(text.size());
  for (const QChar c : std::as_const(text)) {
    if (chars.contains(c))
      result += replacement;
    else
      result += c;
  }
  text = result;
  return true;
}

bool ReplaceAll(QString& text, QStringView find, QStringView replacement) {
  // Equal find and replacement count as done, with no change.
  if (text.isEmpty() || find == replacement) return true;
  if (find.isEmpty() || replacement.contains(find)) return false;
  // An occurrence created by a replacement must overlap it, so the next search may start
  // find.size() - 1 characters before the replacement: the same result as searching from the front.
  qsizetype from = 0;
  for (qsizetype pos; (pos = text.indexOf(find, from)) >= 0;) {
    text.replace(pos, find.size(), replacement.toString());
    // Example: "abbb" with "ab" -> "a" goes "abb", "ab", "a", and each search starts at 0 because
    // pos - 1 is below zero.
    from = std::max<qsizetype>(0, pos - find.size() + 1);
  }
  return true;
}

QString Trimmed(QString& text) {
  // Changes the caller's string as well as returning a copy of it.
  text = TrimLeft(TrimRight(text));
  return text;
}

int16_t SplitString(QString text, QStringList* parts, QStringView separator, int16_t maxParts,
                    bool separatorIsCharSet) {
  // Parts the text does not fill keep their previous value.
  int16_t count = 0;
  // Overwrites entries already in parts from index 0 on and appends past their end; count is the
  // index of the next part.
  const auto write = [parts, &count](const QString& part) {
    if (count < parts->size())
      (*parts)[count] = part;
    else
      parts->append(part);
    ++count;
  };
  // A char-set separator is one character wide whatever the size of separator; an empty separator
  // finds nothing, so the whole rest becomes one part.
  const qsizetype width = separatorIsCharSet ? 1 : separator.size();
  text = TrimRight(text);
  for (int i = 0; i < maxParts; ++i) {
    text = TrimLeft(text);
    if (text.isEmpty()) break;
    qsizetype pos = -1;
    if (!separator.isEmpty())
      pos = separatorIsCharSet ? FindAnyOf(text, separator) : text.indexOf(separator);
    // With a trailing separator, "a," with maxParts 3 writes "a"; the leftover text is then empty,
    // and the loop stops with count 1.
    write(TrimRight(pos < 0 ? text : text.left(pos)));
    if (pos < 0) break;
    text = text.mid(pos + width);
    // The next part is the last allowed, so it gets the rest unsplit and not trimmed at the front:
    // "a, b, c" with "," and maxParts 2 gives "a" and " b, c".
    if (i + 2 == maxParts) {
      write(text);
      break;
    }
  }
  return count;
}

bool IsInteger(QStringView text, bool allowSign) {
  if (text.isEmpty()) return false;
  // A lone sign, or any sign when allowSign is off, is not an integer.
  if (text.front() == u'+' || text.front() == u'-') {
    if (!allowSign || text.size() == 1) return false;
    text = text.mid(1);
  }
  return std::all_of(text.begin(), text.end(), IsDigit);
}

bool SplitTrailingNumber(const QString& text, QString& prefix, int32_t& number, QString& suffix,
                         bool allowMinus) {
  prefix.clear();
  suffix.clear();
  number = 0;
  if (text.isEmpty()) return false;
  qsizetype end = text.size();
  // Skips the trailing non-digits: in "Band 12a" end stops at 7 and begin then at 5, giving "Band
  // ", 12 and "a".
  while (end > 0 && !IsDigit(text.at(end - 1)))
    --end;
  if (end == 0) {
    prefix = text;
    return false;
  }
  qsizetype begin = end;
  while (begin > 0 && IsDigit(text.at(begin - 1)))
    --begin;
  // A minus counts only directly before the digits: "x-3" gives "x" and -3.
  if (allowMinus && begin > 0 && text.at(begin - 1) == u'-') --begin;
  prefix = text.left(begin);
  suffix = text.mid(end);
  number = StrToLong(text.mid(begin, end - begin));
  return true;
}

int16_t ParseDateInput(const QString& text, bool notPast, bool notFuture, OleDate* date) {
  const OleDate parsed = ParseDayMonthYear(text);
  // The shortest readable date, "2.9.2000", has eight characters.
  if (text.size() < 8 || text.right(4).contains(u'.') || !parsed.IsValid()) return DATE_FORMAT;
  // Whole days from today, truncated toward zero. The past and future checks come before the
  // ten-year limit, so a far date with notFuture set reports DATE_FUTURE, while exactly 3650 days
  // ahead still passes.
  const double days = std::trunc(parsed - GetToday(false));
  if (notPast && days < 0) return DATE_PAST;
  if (notFuture && days > 0) return DATE_FUTURE;
  if (days > 3650) return DATE_TOO_FAR;
  // date is written only for an accepted date.
  if (date) *date = parsed;
  return DATE_OK;
}

bool CheckDateInput(const QString& text, bool notPast, bool notFuture) {
  const int16_t code = ParseDateInput(text, notPast, notFuture);
  if (code == DATE_OK) return true;
  ShowMessage(DateInputMessage(code));
  return false;
}

QString DateInputMessage(int16_t code) {
  switch (code) {
    case DATE_FORMAT:
      return QStringLiteral("Bitte geben Sie ein Datum in dem Format TT.MM.JJJJ ein. Zum "
                            "Beispiel: 02.09.2000 oder 2.9.2000.");
    case DATE_PAST:
      return QStringLiteral(
          "Dieses Datum liegt in der Vergangenheit ! Bitte korrigieren Sie Ihre Eingabe.");
    case DATE_FUTURE:
      return QStringLiteral(
          "Dieses Datum liegt in der Zukunft ! Bitte korrigieren Sie Ihre Eingabe.");
    // Covers DATE_TOO_FAR and every other code, DATE_OK included.
    default:
      return QStringLiteral("Dieses Datum liegt um 10 oder mehr Jahre in der Zukunft ! Bitte "
                            "korrigieren Sie Ihre Eingabe.");
  }
}

bool CheckDesignation(QString& text, int16_t maxLength, bool allowEmpty, QStringView forbiddenChars,
                      QStringView forbiddenName, QStringView qualifier) {
  // Trimming comes first and stays even when a check fails, so the length counts without outer
  // blanks; only the first failed check shows a message, in the order empty, length, characters.
  Trimmed(text);
  if (text.isEmpty() && !allowEmpty) {
    ShowMessage(QStringLiteral("Sie haben keine Bezeichnung eingegeben !"));
    return false;
  }
  if (text.size() > maxLength) {
    ShowMessage(QStringLiteral("Geben Sie für Bezeichnungen ") + qualifier +
                QStringLiteral(" nicht mehr als ") + QString::number(maxLength) +
                QStringLiteral(" Zeichen ein."));
    return false;
  }
  // An empty forbiddenChars never matches.
  if (FindAnyOf(text, forbiddenChars) >= 0) {
    ShowMessage(QStringLiteral("Geben Sie in Bezeichnungen ") + qualifier +
                QStringLiteral(" keine ") + forbiddenName + QStringLiteral(" ein."));
    return false;
  }
  return true;
}

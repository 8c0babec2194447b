#pragma once

#include "common/OleDate.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// Shared helpers on texts, the date-entry check and the designation check. "Blanks" are the
// C runtime's white-space characters (blank, tab, line breaks).

// The characters that names stored in the database must not contain (they go into SQL string
// literals elsewhere), and how the designation check names them.
inline constexpr QStringView kQuoteCharacters = u"'\"";
inline constexpr QStringView kQuoteCharactersName = u"einfachen oder doppelten Anführungszeichen";

// Replaces every character of text that is in chars by replacement (which may be empty). False
// without a change when text or chars is empty or replacement holds one of chars.
bool ReplaceChars(QString& text, QStringView chars, QStringView replacement);
// Replaces find until none is left, each search starting anew from the front (so "aaa" with "aa"
// -> "a" gives "a"). Refuses (false, no change) an empty find and a replacement that holds find,
// which would never end.
bool ReplaceAll(QString& text, QStringView find, QStringView replacement);
// Trims text in place and returns it.
QString Trimmed(QString& text);
// Splits text at separator (a set of single characters when separatorIsCharSet) into at most
// maxParts parts without surrounding blanks; the last allowed part takes the whole rest (its
// leading blanks included). The parts are written from the front; entries of parts that the text
// does not fill keep their previous value. Returns the number of parts written.
int16_t SplitString(QString text, QStringList* parts, QStringView separator, int16_t maxParts,
                    bool separatorIsCharSet);
// Digits only, with one leading "+" or "-" when allowSign.
bool IsInteger(QStringView text, bool allowSign);
// Splits "Band 12a" into "Band ", 12 and "a": the last run of digits (with a "-" directly before
// it when allowMinus) is the number. False, with the whole text as prefix, when it has no digit.
bool SplitTrailingNumber(const QString& text, QString& prefix, int32_t& number, QString& suffix,
                         bool allowMinus);

// Result codes of ParseDateInput.
enum DateInputCode : int16_t {
  DATE_OK = 0,
  DATE_FORMAT = 1,  // not day.month.four-digit year, or no such day
  DATE_PAST = 2,    // before today, not allowed
  DATE_FUTURE = 3,  // after today, not allowed
  DATE_TOO_FAR = 4, // more than 3650 days ahead
};
// Reads a date typed as day.month.four-digit year ("2.9.2000", "02.09.2000"); slashes, hyphens
// and one blank on either side of a separator read the same way, day first ("2/9/2000",
// "2-9-2000", "2. 9. 2000", "2 . 9 . 2000"); blanks before and after the date are ignored.
// date, when given, gets the date on success.
int16_t ParseDateInput(const QString& text, bool notPast, bool notFuture, OleDate* date = nullptr);
// The longest date ParseDateInput reads ("13 . 04 . 2012"): two digits each of day and month,
// four of the year and two separators with a blank on either side. Every field that takes a
// typed date takes this many characters.
inline constexpr int kDateInputLength = 2 + 3 + 2 + 3 + 4;
// ParseDateInput with its message in the system message box; true when the date is accepted.
bool CheckDateInput(const QString& text, bool notPast, bool notFuture);
// The message that refuses a date with a code of ParseDateInput other than DATE_OK.
QString DateInputMessage(int16_t code);
// Trims text in place and checks it as a designation: not empty unless allowed, at most
// maxLength characters, none of forbiddenChars. Shows the failed check's message.
bool CheckDesignation(QString& text, int16_t maxLength, bool allowEmpty, QStringView forbiddenChars,
                      QStringView forbiddenName, QStringView qualifier);

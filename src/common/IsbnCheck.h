#pragma once

#include <QString>

// Book and serial numbers as typed into the ISBN field: ISBN-10 (ISO 2108), ISBN-13 (prefix 978
// or 979, EAN-13 check digit) and ISSN (ISO 3297).
namespace IsbnCheck {

enum class Kind { Invalid, Issn, Isbn10, Isbn13 };

struct Result {
  // Invalid: not 8, 10 or 13 characters of the right form after normalising.
  Kind kind = Kind::Invalid;
  // The stored form: "ISSN" and eight characters, ten characters, or thirteen digits.
  QString text;
  bool checkDigitOk = false;
};

// Normalises the input (trimmed, upper case, blanks and "-" removed, a leading "ISSN" and a
// trailing "." removed) and checks its check character. Eight or ten characters are digits with at
// most a final "X"; thirteen are digits beginning with 978 or 979.
Result Check(const QString& input);

} // namespace IsbnCheck

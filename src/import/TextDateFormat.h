#pragma once

#include "common/OleDate.h"

#include <QString>

#include <vector>

// A date-time format of schema.ini ("d-m-yyyy", "yyyy-mm-dd hh:nn"): the tokens d, dd, m, mm,
// yy, yyyy, h, hh, nn and ss, anything else standing for itself. A value may end after its date;
// the time parts not given are 0. Two-digit years count from 1930 to 2029.
class TextDateFormat {
public:
  explicit TextDateFormat(const QString& format);

  // The value as a date; a null OleDate (IsNull) when it does not match the format.
  OleDate Parse(const QString& text) const;

private:
  enum class Part { Literal, Day, Month, Year2, Year4, Hour, Minute, Second };
  struct Token {
    Part part;
    QString literal;
  };

  std::vector<Token> m_tokens;
};

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

class Lends;
class Returns;

// The cells of a row of the lending lists (the desk's loans and returns, group lending's titles,
// the loans overview): the shown columns in the chosen order, and the loan fields the desk and
// group lending show alike.
class LoanRowCells {
public:
  // For each field of order (up to the first -1) that is shown, cell(field).
  static QStringList Row(std::span<const int16_t> order, std::span<const bool> shown,
                         const std::function<QString(int16_t field)>& cell);
  // A counter as read from the database (extensions, a copy's loans); empty for NULL.
  static QString Counter(int16_t value);
  // The current loan's, or with returns given the current return's, 109 lent on and 111
  // extensions; empty for another field.
  static QString LoanCell(int16_t field, const Lends& lends, const Returns* returns);
};

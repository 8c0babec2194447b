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
  // order and shown are the dialog's column setup; they are read at each row.
  LoanRowCells(std::span<const int16_t> order, std::span<const bool> shown);

  // For each field of the order (up to the first -1) that is shown, cell(field).
  QStringList Row(const std::function<QString(int16_t field)>& cell) const;
  // A counter as read from the database (extensions, a copy's loans); empty for NULL.
  static QString Counter(int16_t value);
  // The current loan's, or with returns given the current return's, 109 lent on and 111
  // extensions; empty for another field.
  static QString LoanCell(int16_t field, const Lends& lends, const Returns* returns);

private:
  std::span<const int16_t> m_order;
  std::span<const bool> m_shown;
};

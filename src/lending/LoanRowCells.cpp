/*
 * Turns a row of a lending list into cell texts. Row filters the column order through the shown
 * flags and asks the caller's cell function for each shown field. LoanCell reads the lent date or
 * the extensions from the return when one is given, else from the loan.
 */
#include "lending/LoanRowCells.h"

#include "common/Conversions.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"

LoanRowCells::LoanRowCells(std::span<const int16_t> order, std::span<const bool> shown)
    : m_order(order), m_shown(shown) {}

QStringList LoanRowCells::Row(const std::function<QString(int16_t field)>& cell) const {
  QStringList cells;
  for (const int16_t field : m_order) {
    // The first negative entry ends the order, and any fields after it are never read.
    if (field < 0) break;
    if (m_shown[static_cast<size_t>(field)]) cells.append(cell(field));
  }
  return cells;
}

QString LoanRowCells::Counter(int16_t value) {
  return value == RecordSet::kNullShort ? QString() : QString::number(value);
}

QString LoanRowCells::LoanCell(int16_t field, const Lends& lends, const Returns* returns) {
  switch (field) {
    case 109:
      return FormatDate(returns != nullptr ? returns->GetLent() : lends.GetLent(), 0);
    case 111:
      return Counter(returns != nullptr ? returns->GetExtensions() : lends.GetExtensions());
    default:
      return {};
  }
}

#pragma once

#include <QString>

// A copy's value-added-tax rate as staff see and type it: in the German form with the per-cent
// sign, "7 %" or "7,5 %", whatever the process locale says.
class TaxRate {
public:
  // "" for no rate (0 or below). A rate from a single-precision column shows as typed (7.1, not
  // 7.0999999): seven significant digits.
  static QString Text(double rate);
  // The rate of a text as Text writes it, or as typed with a comma or a point ("7,5", "7.5 %");
  // 0 for a text that starts with no number.
  static double Value(const QString& text);
};

#pragma once

#include "common/Currency.h"

#include <QString>

#include <optional>

// The conversion of every stored amount when the system's currency symbol no longer matches the
// symbol the amounts belong to (InfoTab.Misc_CurSymbol), as after the change from DM to €.

// The fixed rates between DM and € (amounts are divided by the rate).
inline constexpr double kDmPerEuro = 1.95583;
inline constexpr double kEuroPerDm = 0.5112918811962185;

// amount / rate, written with ten significant digits (DoubleToStr) and that text cut (not
// rounded) to whole cents; an empty amount counts as 0.
Currency ConvertAmount(const Currency& amount, double rate);
// Reads a typed rate ("," or "." as the decimal mark). Accepted only when the number reads back as
// the same text (so "2" and letters are refused, "2,0" is not) and is above 0.
std::optional<double> ReadConversionRate(const QString& text);
// The rate from one symbol to another: fixed between "DM" and "€", otherwise asked with the text
// prompt until an entry is accepted; 0 when the operator cancels.
double ConversionRate(const QString& from, const QString& to);

// The outcome of converting the stored amounts.
enum class ConversionResult {
  Converted,
  AlreadyConverted, // the stored symbol no longer was `from` (another workstation converted)
  Failed,           // a write failed (shown); nothing was converted
};
// Converts the settings' fees and royalty, every copy's prices and proceeds and every user's
// account by rate and records `to` as the symbol of the amounts, all in one transaction. An
// engine error in the settings or information record reaches the caller; nothing stays converted.
ConversionResult ConvertStoredAmounts(const QString& from, const QString& to, double rate);

// The start-up step: when the symbols differ, offers the conversion and runs it.
void ConvertCurrency();

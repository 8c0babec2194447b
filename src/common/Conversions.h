#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QLocale>
#include <QString>

#include <cstdint>

// Numbers, amounts and dates to text and back. Text-to-number reading follows the C runtime's
// rules whatever the locale: leading white space skipped, reading stops at the first character
// that does not fit, no digits give 0. Amounts are shown and read in the German form ("1.234,50 €")
// whatever the process locale says, only the symbol follows the locale; dates are shown day first.

// The value in radix 2..36 (lower-case letters); other radices give "". Negative values carry a
// "-" in radix 10 and show their 32-bit two's complement in every other radix.
QString LongToStr(int32_t value, int16_t radix = 10);
// Clamped to the 32-bit range.
int32_t StrToLong(const QString& text);
// The low 16 bits of StrToLong; a value outside the 16-bit range is reported.
int16_t StrToShort(const QString& text);
// "." is the decimal mark.
double StrToDouble(const QString& text);
// At most ten significant digits; a whole number ends with ".0". With noExponentBelowOne, values
// between -1 and 1 are always written in fixed notation.
QString DoubleToStr(double value, bool noExponentBelowOne);
// Positive values round half up; negative values lose their fraction.
int32_t RoundToLong(double value);
// Decimal digits without the sign; 1 for 0.
int16_t CountDigits(int32_t value);
// The symbol amounts are shown and read with: the locale's, or where the locale has none, the
// symbol the stored amounts belong to (set when the database opens).
QString CurrencySymbol();
void SetStoredCurrencySymbol(const QString& symbol);
// The symbol a database records for amounts it does not hold yet: the locale's, "€" where the
// locale has none.
QString NewAmountsCurrencySymbol();
// The German form of numbers, amounts and dates of this program, whatever the process locale.
const QLocale& ProgramLocale();
// The amount rounded to cents in the German currency form ("" when not valid); without the
// symbol, also without blanks and with any "-" in front.
QString CurrencyToStr(const Currency& amount, bool withoutSymbol);
// Reads an amount typed in the German form; a point followed by one or two digits at the end of a
// text without a comma is read as the decimal mark ("1.50", ".5"), "1.500" is a thousand five
// hundred. An empty text sets amount to null and succeeds unless required; text that is not an
// amount leaves amount unchanged and fails.
bool StrToCurrency(Currency& amount, const QString& text, bool required);
// Reads an amount typed in its plain form, the one CurrencyToStr(amount, true) writes ("2,25",
// "-1,00"), where a point read as the decimal mark stands for the comma ("2.25"); "2,5" and other
// texts fail and leave amount unchanged.
bool StrToPlainCurrency(Currency& amount, const QString& text);
// Mode 1 "%d.%m.%Y %H:%M:%S", mode 2 "%H:%M:%S", else "%d.%m.%Y"; "" for a date not valid.
QString FormatDate(const OleDate& date, int16_t mode = 0);
// Now, or with withTime false today at 00:00.
OleDate GetToday(bool withTime);

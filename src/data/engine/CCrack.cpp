/*
 * Turns database values and type codes into texts for display and into 32-bit numbers. The typed
 * extractors check the value's type. On a mismatch they show a system message box and return a
 * zero or invalid value instead of converting. VariantToLong, by contrast, converts any type by
 * its own rule.
 */
#include "data/engine/CCrack.h"

#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "platform/Platform.h"

#include <cmath>
#include <cstdio>

namespace {

void Complain(const char* text) {
  Platform::Instance().SystemMessageBox(QString::fromLatin1(text), MB_OK);
}

// printf's "%e" with an exponent of at least three digits ("1.500000e+000").
QString ExponentText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%e", value);
  QString text = QString::fromLatin1(buffer);
  const qsizetype e = text.lastIndexOf(u'e');
  // The digits start two places after the 'e', past its sign. On a C library that prints
  // "1.500000e+00" for 1.5, the loop pads it to "1.500000e+000". A three-digit exponent stays as
  // it is, and a text with no 'e' is returned unchanged.
  if (e >= 0 && e + 2 < text.size()) {
    QString digits = text.mid(e + 2);
    while (digits.size() < 3)
      digits.prepend(u'0');
    text = text.left(e + 2) + digits;
  }
  return text;
}

} // namespace

QString CCrack::FieldTypeName(int16_t type) {
  // Codes 0, 9, 13 and 14, negative codes and codes above 15 give "Unknown".
  switch (type) {
    case 1:
      return QStringLiteral("Bool");
    case 2:
      return QStringLiteral("Byte");
    case 3:
      return QStringLiteral("Integer");
    case 4:
      return QStringLiteral("Long");
    case 5:
      return QStringLiteral("Currency");
    case 6:
      return QStringLiteral("Single");
    case 7:
      return QStringLiteral("Double");
    case 8:
      return QStringLiteral("Date");
    case 10:
      return QStringLiteral("Text");
    case 11:
      return QStringLiteral("Long Binary");
    case 12:
      return QStringLiteral("Memo");
    case 15:
      return QStringLiteral("GUID");
    default:
      return QStringLiteral("Unknown");
  }
}

QString CCrack::VariantText(const DbValue& value, bool emptyForNull) {
  switch (value.Type()) {
    case DbType::Empty:
    case DbType::Null:
      return emptyForNull ? QString() : QStringLiteral("NULL");
    case DbType::Short:
    case DbType::Long:
      return QString::number(value.ToLong());
    case DbType::Single:
    case DbType::Double:
      // Floating values always take the exponent form, so 2.0 shows as "2.000000e+000".
      return ExponentText(value.ToDouble());
    case DbType::Currency:
      return CurrencyToStr(value.ToCurrency(), true);
    case DbType::Date:
      return FormatDate(value.ToDate(), 0);
    case DbType::Text:
      return value.ToText();
    case DbType::Bool:
      // The German form the program shows yes/no values in everywhere.
      return YesNoNames[value.ToBool() ? 1 : 0].toString();
    case DbType::Byte:
      // Only the low byte is shown, as two upper-case hex digits: 10 gives "0x0A".
      return QStringLiteral("0x") +
             QString::number(value.ToLong() & 0xFF, 16).toUpper().rightJustified(2, u'0');
  }
  return QStringLiteral("Fish");
}

QString CCrack::VarTypeName(uint16_t type) {
  // Each table starts at the code of its first name: kLow at 0, kMiddle at 16, kHigh at 64. Codes
  // between the ranges give an empty text.
  static const char* const kLow[] = {
      "VT_EMPTY", "VT_NULL", "VT_I2",       "VT_I4",    "VT_R4",   "VT_R8",      "VT_CY",
      "VT_DATE",  "VT_BSTR", "VT_DISPATCH", "VT_ERROR", "VT_BOOL", "VT_VARIANT", "VT_UNKNOWN"};
  static const char* const kMiddle[] = {"VT_I1",     "VT_UI1",         "VT_UI2",   "VT_UI4",
                                        "VT_I8",     "VT_UI8",         "VT_INT",   "VT_UINT",
                                        "VT_VOID",   "VT_HRESULT",     "VT_PTR",   "VT_SAFEARRAY",
                                        "VT_CARRAY", "VT_USERDEFINED", "VT_LPSTR", "VT_LPWSTR"};
  static const char* const kHigh[] = {
      "VT_FILETIME",      "VT_BLOB",        "VT_STREAM", "VT_STORAGE", "VT_STREAMED_OBJECT",
      "VT_STORED_OBJECT", "VT_BLOB_OBJECT", "VT_CF",     "VT_CLSID"};
  if (type <= 13) return QString::fromLatin1(kLow[type]);
  if (type >= 16 && type <= 31) return QString::fromLatin1(kMiddle[type - 16]);
  if (type >= 64 && type <= 72) return QString::fromLatin1(kHigh[type - 64]);
  return QString();
}

int32_t CCrack::VariantToLong(const DbValue& value) {
  switch (value.Type()) {
    case DbType::Short:
    case DbType::Long:
    case DbType::Byte:
      return value.ToLong();
    case DbType::Bool:
      // true is -1, every bit set, not 1.
      return value.ToBool() ? -1 : 0;
    case DbType::Single:
    case DbType::Double: {
      const double d = std::trunc(value.ToDouble());
      // Out of range, the conversion gives the processor's "integer indefinite" value.
      return d >= -2147483648.0 && d <= 2147483647.0 ? static_cast<int32_t>(d) : INT32_MIN;
    }
    case DbType::Currency:
      // Only the low 32 bits of the raw amount survive, read as signed: a raw amount of 4294967301
      // (2^32 + 5) gives 5.
      return static_cast<int32_t>(
          static_cast<uint32_t>(static_cast<uint64_t>(value.ToCurrency().raw())));
    case DbType::Date: {
      const OleDate date = value.ToDate();
      // Year, month and day are packed as decimal digits: month 3 and day 7 add 307 to the year
      // times 10000.
      return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
    }
    case DbType::Text:
      // The length is counted in UTF-16 code units, as QString counts them.
      return static_cast<int32_t>(value.ToText().size());
    default:
      return 0;
  }
}

// Returns -1 for true, the same convention as VariantToLong.
int CCrack::boolVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Bool) return value.ToBool() ? -1 : 0;
  Complain("CCrack::boolVARIANT: no boolean type !");
  return 0;
}

int16_t CCrack::shortVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Short) return value.ToShort();
  Complain("CCrack::shortVARIANT: no short type !");
  return 0;
}

int32_t CCrack::longVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Long) return value.ToLong();
  Complain("CCrack::longVARIANT: no long type !");
  return 0;
}

float CCrack::floatVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Single) return static_cast<float>(value.ToDouble());
  Complain("CCrack::floatVARIANT: no float type !");
  return 0.0F;
}

OleDate CCrack::dateVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Date) return value.ToDate();
  Complain("CCrack::dateVARIANT: no date type !");
  return OleDate::MakeInvalid();
}

Currency CCrack::valVARIANT(const DbValue& value) {
  if (value.Type() == DbType::Currency) return value.ToCurrency();
  Complain("CCrack::valVARIANT: no val type !");
  return Currency();
}

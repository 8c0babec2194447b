#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QString>

#include <cstdint>

// Type codes of database values. The numbers are those of OLE Automation variants, so that the
// variant conversions can name and dispatch on them.
enum class DbType : uint16_t {
  Empty = 0,
  Null = 1,
  Short = 2, // Integer, 16-bit
  Long = 3,  // Long and AutoNumber, 32-bit
  Single = 4,
  Double = 5,
  Currency = 6, // ten-thousandths
  Date = 7,     // days since 30.12.1899
  Text = 8,
  Bool = 11,
  Byte = 17,
};

// One value read from or written to the database, with its type. Values read from an expression
// column carry only the storage type the engine gives them (Long, Double, Text or Null); the
// caller reads them as the type it expects with As() or the To... accessors.
//
// Currency and whole numbers convert into each other in ten-thousandths, the stored form; dates
// and numbers in days.
class DbValue {
public:
  // Null.
  DbValue() = default;
  DbValue(int16_t value);
  DbValue(int32_t value);
  DbValue(uint8_t value);
  DbValue(bool value);
  DbValue(float value);
  DbValue(double value);
  DbValue(const Currency& value);
  DbValue(const OleDate& value);
  DbValue(const QString& value);

  static DbValue Null() { return DbValue(); }
  static DbValue Empty();
  // A whole number as the engine stores it: Long, or Double when it does not fit 32 bits.
  static DbValue FromInt64(int64_t value);

  DbType Type() const { return m_type; }
  // True for Null and Empty.
  bool IsNull() const { return m_type == DbType::Null || m_type == DbType::Empty; }

  // The value converted to the given type (see the class comment); Null stays Null.
  DbValue As(DbType type) const;

  int64_t ToInt64() const;
  int32_t ToLong() const;
  int16_t ToShort() const;
  double ToDouble() const;
  bool ToBool() const;
  // Null gives a null date; a text is read as "d.m.yyyy" (optionally followed by a time).
  OleDate ToDate() const;
  // Null gives a null amount.
  Currency ToCurrency() const;
  // Numbers in plain decimal form, dates as "d.m.yyyy" (with the time when it has one).
  QString ToText() const;

  // Reads a date typed as "d.m.yyyy" (two-digit years count from 1930 to 2029), optionally
  // followed by "hh:mm" or "hh:mm:ss", or stored as "yyyy-mm-dd"; invalid otherwise.
  static OleDate ParseDateText(const QString& text);

  bool operator==(const DbValue& other) const;
  bool operator!=(const DbValue& other) const { return !(*this == other); }

private:
  DbType m_type = DbType::Null;
  int64_t m_int = 0;   // Short, Long, Byte, Bool (0/1), Currency (ten-thousandths)
  double m_real = 0.0; // Single, Double, Date
  QString m_text;
};

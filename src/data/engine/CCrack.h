#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <cstdint>

// Conversions of database values and type codes into texts and numbers. Database values carry
// no array or by-reference flags, so those forms of the variant text do not arise.
class CCrack {
public:
  CCrack() = delete;

  // DAO field type codes: 1 "Bool" ... 15 "GUID", otherwise "Unknown".
  static QString FieldTypeName(int16_t type);
  // The value as text, a yes/no value as "ja" or "nein"; a null value gives "NULL", or "" with
  // emptyForNull.
  static QString VariantText(const DbValue& value, bool emptyForNull);
  // The constant name of a variant type code ("VT_I4"), "" for a code without one.
  static QString VarTypeName(uint16_t type);
  // The value as a 32-bit number (a date as yyyymmdd, a text as its length, true as -1).
  static int32_t VariantToLong(const DbValue& value);

  // Typed extractors: the value, or after an internal-error message a zero value.
  static int boolVARIANT(const DbValue& value);
  static int16_t shortVARIANT(const DbValue& value);
  static int32_t longVARIANT(const DbValue& value);
  static float floatVARIANT(const DbValue& value);
  // A value of another type gives an invalid date.
  static OleDate dateVARIANT(const DbValue& value);
  static Currency valVARIANT(const DbValue& value);
};

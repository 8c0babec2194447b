/*
 * Checks how CCrack turns a DbValue into text, into a 32-bit integer and into one typed value, and
 * how it names type codes. FakePlatform records the message boxes that the typed extractors raise
 * for a kind they don't accept, and answers them from a queue, so each mismatch is counted and its
 * text compared without a dialog.
 */
#include "data/engine/CCrack.h"

#include "support/FakePlatform.h"
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CCrackTest, VariantText) {
  struct Case {
    DbValue value;
    QString text;
  };
  // Doubles and floats are written with six mantissa digits and a three-digit exponent, so 0.25F
  // becomes 2.500000e-001. A uint8_t is written as two hex digits, so 10 becomes 0x0A. A date is
  // written as its day alone, so 10:00 is dropped.
  const Case cases[] = {
      {DbValue(), u"NULL"_s},
      {DbValue::Empty(), u"NULL"_s},
      // Yes/no values in the program's German form, never "TRUE".
      {DbValue(false), u"nein"_s},
      {DbValue(true), u"ja"_s},
      {DbValue(1.5), u"1.500000e+000"_s},
      {DbValue(-2.5e-7), u"-2.500000e-007"_s},
      {DbValue(1.0e123), u"1.000000e+123"_s},
      {DbValue(0.25F), u"2.500000e-001"_s},
      {DbValue(static_cast<int16_t>(-12)), u"-12"_s},
      {DbValue(int32_t{123456}), u"123456"_s},
      {DbValue(static_cast<uint8_t>(10)), u"0x0A"_s},
      {DbValue(u"Text"_s), u"Text"_s},
      {DbValue(OleDate(2004, 3, 15, 10, 0, 0)), u"15.03.2004"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCrack::VariantText(c.value, false), c.text) << c.text.toStdString();
  // With the second argument true, a null gives an empty string instead of the word NULL.
  EXPECT_EQ(CCrack::VariantText(DbValue(), true), QString());
}

// Amounts come in the regional format without the currency symbol.
TEST(CCrackTest, VariantTextOfAnAmount) {
  FakePlatform fake;
  // The default locale is kept here and restored below; EXPECT checks don't return early, so the
  // German default can't leak into later tests.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Currency holds units and ten-thousandths, so (12, 3400) is 12.34, written with a decimal comma
  // and, above a thousand, a dot between groups.
  EXPECT_EQ(CCrack::VariantText(DbValue(Currency(12, 3400)), false), u"12,34"_s);
  EXPECT_EQ(CCrack::VariantText(DbValue(Currency(-1234, -5000)), false), u"-1.234,50"_s);
  QLocale::setDefault(previous);
}

TEST(CCrackTest, VariantToLong) {
  struct Case {
    DbValue value;
    int32_t result;
  };
  // True gives -1, and doubles and floats are cut toward zero, so -2.9 gives -2. A Currency gives
  // its scaled value, 12 * 10000 + 3400 = 123400. A date gives yyyymmdd, and null and Empty give
  // 0.
  const Case cases[] = {
      {DbValue(static_cast<int16_t>(-5)), -5},
      {DbValue(true), -1},
      {DbValue(false), 0},
      {DbValue(int32_t{70000}), 70000},
      {DbValue(2.9), 2},
      {DbValue(-2.9), -2},
      {DbValue(3.99F), 3},
      {DbValue(Currency(12, 3400)), 123400},
      {DbValue(Currency(-1, 0)), -10000},
      {DbValue(OleDate(2004, 3, 15)), 20040315},
      {DbValue(u"sieben!"_s), 7},
      {DbValue(static_cast<uint8_t>(200)), 200},
      {DbValue(), 0},
      {DbValue::Empty(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCrack::VariantToLong(c.value), c.result)
        << CCrack::VariantText(c.value, false).toStdString();
}

TEST(CCrackTest, TypeNames) {
  EXPECT_EQ(CCrack::FieldTypeName(9), u"Unknown"_s);
  EXPECT_EQ(CCrack::FieldTypeName(12), u"Memo"_s);
  // Codes with no name, such as 14 and 73, give an empty string; the last check ties the value of
  // DbType::Currency to the VT_CY entry.
  EXPECT_EQ(CCrack::VarTypeName(0), u"VT_EMPTY"_s);
  EXPECT_EQ(CCrack::VarTypeName(13), u"VT_UNKNOWN"_s);
  EXPECT_EQ(CCrack::VarTypeName(14), QString());
  EXPECT_EQ(CCrack::VarTypeName(17), u"VT_UI1"_s);
  EXPECT_EQ(CCrack::VarTypeName(31), u"VT_LPWSTR"_s);
  EXPECT_EQ(CCrack::VarTypeName(64), u"VT_FILETIME"_s);
  EXPECT_EQ(CCrack::VarTypeName(72), u"VT_CLSID"_s);
  EXPECT_EQ(CCrack::VarTypeName(73), QString());
  EXPECT_EQ(CCrack::VarTypeName(static_cast<uint16_t>(DbType::Currency)), u"VT_CY"_s);
}

TEST(CCrackTest, TypedExtractorsComplainAboutOtherTypes) {
  FakePlatform fake;
  EXPECT_EQ(CCrack::boolVARIANT(DbValue(true)), -1);
  EXPECT_EQ(CCrack::shortVARIANT(DbValue(static_cast<int16_t>(7))), 7);
  EXPECT_EQ(CCrack::longVARIANT(DbValue(int32_t{8})), 8);
  EXPECT_EQ(CCrack::floatVARIANT(DbValue(1.5F)), 1.5F);
  EXPECT_EQ(CCrack::dateVARIANT(DbValue(OleDate(2004, 3, 15))), OleDate(2004, 3, 15));
  EXPECT_EQ(CCrack::valVARIANT(DbValue(Currency(2, 0))), Currency(2, 0));
  EXPECT_TRUE(fake.messages().empty());

  const DbValue text(u"x"_s);
  // One OK answer is queued for each of the six mismatched calls below, so changing those calls
  // means changing this count.
  for (int i = 0; i < 6; ++i)
    fake.queueMessageAnswer(IDOK);
  EXPECT_EQ(CCrack::boolVARIANT(text), 0);
  EXPECT_EQ(CCrack::shortVARIANT(text), 0);
  EXPECT_EQ(CCrack::longVARIANT(text), 0);
  EXPECT_EQ(CCrack::floatVARIANT(text), 0.0F);
  // A mismatched date comes back invalid rather than as a zero date.
  EXPECT_FALSE(CCrack::dateVARIANT(text).IsValid());
  EXPECT_EQ(CCrack::valVARIANT(text), Currency());
  ASSERT_EQ(fake.messages().size(), 6u);
  EXPECT_EQ(fake.messages()[0].text, u"CCrack::boolVARIANT: no boolean type !"_s);
  EXPECT_EQ(fake.messages()[4].text, u"CCrack::dateVARIANT: no date type !"_s);
  EXPECT_EQ(fake.messages()[5].text, u"CCrack::valVARIANT: no val type !"_s);
}

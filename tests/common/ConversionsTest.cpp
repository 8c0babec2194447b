/*
 * Tests the text and number conversions. Integers and doubles are read by C runtime rules.
 * StrToShort reports overflow through the platform message box. Doubles are written with at least
 * one decimal. Currency amounts are read and written in German form, and dates are formatted, with
 * today taken from the clock. The GermanConversionsTest fixture pins both the C locale and Qt's
 * default locale and sets the currency symbol on a FakePlatform. The currency results therefore
 * come from the conversion code itself and not from the machine's settings. The FakePlatform also
 * records messages and hands out queued answers.
 */
#include "common/Conversions.h"
#include "common/Clock.h"
#include "support/FakePlatform.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Amounts are German whatever the locale: these run under the C locale of a fresh system
// (C.UTF-8), with "€" as the currency symbol.
class GermanConversionsTest : public ::testing::Test {
protected:
  // A null locale argument only queries the current C locale. The returned string may be
  // overwritten by the next setlocale call, so it is copied into previousC before the switch.
  void SetUp() override {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // If the query fails, "C" is restored in TearDown.
    previousC = current != nullptr ? current : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    // The Qt default is the neutral C locale, so German separators in the results cannot come from
    // Qt's locale.
    QLocale::setDefault(QLocale::c());
    // CurrencyToStr appends this symbol after a blank, as in "1.234,56 €".
    fake.setCurrencySymbol(u"€"_s);
  }
  void TearDown() override {
    // Restores the Qt default and the C locale that were saved before SetUp changed them.
    QLocale::setDefault(previous);
    std::setlocale(LC_ALL, previousC.c_str());
  }

  // This is default-constructed when the fixture is created, before SetUp runs, so it holds the
  // default locale the test started with.
  QLocale previous;
  std::string previousC;
  FakePlatform fake;
};

} // namespace

// Leading whitespace, tabs and newlines included, is skipped, and reading stops at the first
// non-digit. Values past 32 bits saturate at the int32 limits instead of wrapping. "- 5" gives 0
// because no blank may stand between the sign and the digits.
TEST(ConversionsTest, StrToLongFollowsTheRuntimeAndClampsTo32Bits) {
  const std::pair<QString, int32_t> cases[] = {
      {u"  42abc"_s, 42},
      {u"-17"_s, -17},
      {u"+5"_s, 5},
      {u"abc"_s, 0},
      {u""_s, 0},
      {u"\t\n 7"_s, 7},
      {u"2147483647"_s, 2147483647},
      {u"2147483648"_s, 2147483647},
      {u"99999999999999999999"_s, 2147483647},
      {u"-2147483648"_s, -2147483647 - 1},
      {u"-2147483649"_s, -2147483647 - 1},
      {u"- 5"_s, 0},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(StrToLong(text), expected) << text.toStdString();
}

// The low 16 bits are kept, so 32768 (0x8000) gives -32768 and 65537 (0x10001) gives 1. The value
// 99999999999 is first clamped to 0x7FFFFFFF, whose low 16 bits 0xFFFF give -1. A message appears
// only for values outside the int16 range.
TEST(ConversionsTest, StrToShortReportsOverflowAndKeepsLow16Bits) {
  FakePlatform fake;
  const QString overflow = u"Überlauf bei String-zu-Short-Konvertierung"_s;
  const struct {
    QString text;
    int16_t expected;
    bool message;
  } cases[] = {
      {u"32767"_s, 32767, false},   {u"32768"_s, -32768, true},
      {u"-32768"_s, -32768, false}, {u"-32769"_s, 32767, true},
      {u"65537"_s, 1, true},        {u"99999999999"_s, -1, true}, // clamped to 2147483647 first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    fake.clearRecords();
    // The overflow message box needs an answer, so IDOK is queued before the call that shows it.
    if (c.message) fake.queueMessageAnswer(IDOK);
    EXPECT_EQ(StrToShort(c.text), c.expected);
    // This is an ASSERT so that messages()[0] below is only read when exactly one message was
    // recorded.
    ASSERT_EQ(fake.messages().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(fake.messages()[0].text, overflow);
    }
  }
}

// The German default locale uses a comma as its decimal mark, yet reading still expects a point.
// "12,5" stops at the comma and gives 12. "2e" ignores an exponent that has no digits, and "."
// alone gives 0.
TEST(ConversionsTest, StrToDoubleIgnoresTheLocale) {
  const QLocale previous;
  QLocale::setDefault(QLocale::German);
  EXPECT_DOUBLE_EQ(StrToDouble(u" 12.5x"_s), 12.5);
  EXPECT_DOUBLE_EQ(StrToDouble(u"12,5"_s), 12.0);
  EXPECT_DOUBLE_EQ(StrToDouble(u"-.5"_s), -0.5);
  EXPECT_DOUBLE_EQ(StrToDouble(u"1e3"_s), 1000.0);
  EXPECT_DOUBLE_EQ(StrToDouble(u"2e"_s), 2.0);
  EXPECT_DOUBLE_EQ(StrToDouble(u"abc"_s), 0.0);
  EXPECT_DOUBLE_EQ(StrToDouble(u"."_s), 0.0);
  QLocale::setDefault(previous);
}

// The result always shows a decimal, so 5.0 gives "5.0". With noExponent set, small values are
// written out in full, e.g. 0.0000125. The digit count is ten without that flag and nine with it,
// as the 1/3 cases show.
TEST(ConversionsTest, DoubleToStr) {
  const struct {
    double value;
    bool noExponent;
    QString expected;
  } cases[] = {
      {5.0, false, u"5.0"_s},
      {12.5, true, u"12.5"_s},
      {-3.0, true, u"-3.0"_s},
      {0.0, true, u"0.0"_s},
      {0.0000125, true, u"0.0000125"_s},
      {-0.5, true, u"-0.5"_s},
      {0.5, true, u"0.5"_s},
      {1234567890.0, true, u"1234567890.0"_s},
      {1.0 / 3.0, false, u"0.3333333333"_s},
      {1.0 / 3.0, true, u"0.333333333"_s}, // the shift by one costs one digit
      // Just below one: ten digits round the shifted value up to 2, which is one, not zero.
      {0.9999999996, true, u"1.0"_s},
      {0.9999999999, true, u"1.0"_s},
      {-0.9999999996, true, u"-1.0"_s},
      {0.999999999, true, u"0.999999999"_s},
      {-0.999999999, true, u"-0.999999999"_s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DoubleToStr(c.value, c.noExponent), c.expected) << c.value;
  // At exactly 0.9999999995 the binary value decides the last digit; never "0.0".
  EXPECT_NE(DoubleToStr(0.9999999995, true), u"0.0"_s);
  EXPECT_NE(DoubleToStr(-0.9999999995, true), u"-0.0"_s);
}

// These rounding results match adding one half and cutting toward zero: -2.7 becomes -2.2 and then
// -2, and -2.5 becomes -2. 1e12 saturates at the int32 maximum. CountDigits ignores the sign,
// counts 0 as one digit and handles INT32_MIN as ten digits. LongToStr keeps the sign in base 10,
// but in base 16 it writes -1 as its 32-bit pattern "ffffffff".
TEST(ConversionsTest, RoundToLongAndCountDigitsAndLongToStr) {
  EXPECT_EQ(RoundToLong(2.5), 3);
  EXPECT_EQ(RoundToLong(2.49), 2);
  EXPECT_EQ(RoundToLong(0.5), 1);
  EXPECT_EQ(RoundToLong(-2.7), -2);
  EXPECT_EQ(RoundToLong(-2.5), -2);
  EXPECT_EQ(RoundToLong(1e12), 2147483647);
  EXPECT_EQ(CountDigits(-123), 3);
  EXPECT_EQ(CountDigits(0), 1);
  EXPECT_EQ(CountDigits(-2147483647 - 1), 10);
  EXPECT_EQ(LongToStr(-42), u"-42"_s);
  EXPECT_EQ(LongToStr(255, 16), u"ff"_s);
  EXPECT_EQ(LongToStr(-1, 16), u"ffffffff"_s);
  EXPECT_EQ(LongToStr(5, 2), u"101"_s);
}

// Amounts are held in ten-thousandths, so "12,5" gives 12.5 × 10000 = 125000. A refused text
// returns false and leaves the amount untouched. "01,50" (leading zero), "1,2,3" and eleven digits
// are all refused. "1.234.50" reads the last point as the decimal mark, giving 1234.50.
TEST_F(GermanConversionsTest, StrToCurrencyReadsGermanAmounts) {
  const struct {
    QString text;
    bool required;
    bool ok;
    std::optional<int64_t> raw; // nullopt: amount left as it was
  } cases[] = {
      {u"12,5"_s, true, true, 125000},
      // A point before one or two last digits, in a text without a comma, is the decimal mark.
      {u"1.50"_s, true, true, 15000},
      {u"12.5"_s, true, true, 125000},
      {u"12.50"_s, true, true, 125000},
      {u"0.50"_s, true, true, 5000},
      {u".5"_s, true, true, 5000},
      {u"-0.50"_s, true, true, -5000},
      // A sign behind the number leaves the point before the cents a decimal mark.
      {u"1.50-"_s, true, true, -15000},
      {u"12.5 -"_s, true, true, -125000},
      {u"1.50- €"_s, true, true, -15000},
      {u"1.500-"_s, true, true, -15000000},
      {u"1.50 €"_s, true, true, 15000},
      {u"1.234.50"_s, true, true, 12345000},
      // Three digits behind it, or a comma beside it: the point groups thousands.
      {u"1.500"_s, true, true, 15000000},
      {u"1.234,56"_s, true, true, 12345600},
      {u"12.345.678"_s, true, true, 123456780000},
      {u"-3"_s, true, true, -30000},
      {u"-1,5"_s, true, true, -15000},
      {u"1,999"_s, true, true, 19900}, // cut, not rounded
      {u" 2,00 € "_s, true, true, 20000},
      {u",5"_s, true, true, 5000},
      {u"7,"_s, true, true, 70000},
      {u"9999999999"_s, true, true, 99999999990000}, // ten digits do not fit 32 bits
      {u"abc"_s, true, false, std::nullopt},
      {u"01,50"_s, true, false, std::nullopt},
      {u"1,2,3"_s, true, false, std::nullopt},
      {u"12345678901"_s, true, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The -777 sentinel shows whether StrToCurrency wrote the amount. The IsValid check confirms
    // that no case leaves it invalid.
    Currency amount = Currency::FromRaw(-777);
    EXPECT_EQ(StrToCurrency(amount, c.text, c.required), c.ok);
    EXPECT_TRUE(amount.IsValid());
    EXPECT_EQ(amount.raw(), c.raw.value_or(-777));
  }
}

// Blank or empty text always makes the amount null. The return value depends on required: true
// when the amount is optional, false when it is required.
TEST_F(GermanConversionsTest, StrToCurrencyEmptyTextGivesNull) {
  Currency amount(5, 0);
  EXPECT_TRUE(StrToCurrency(amount, u"  "_s, false));
  EXPECT_TRUE(amount.IsNull());
  amount = Currency(5, 0);
  EXPECT_FALSE(StrToCurrency(amount, u""_s, true));
  EXPECT_TRUE(amount.IsNull());
}

// Output is rounded to cents half away from zero. Raw 12350 is 1.2350 and gives "1,24", while
// 12349 gives "1,23". A true second argument leaves out the symbol. Thousands are grouped with
// points, and a null amount gives an empty text.
TEST_F(GermanConversionsTest, CurrencyToStrUsesTheRegionalFormat) {
  EXPECT_EQ(CurrencyToStr(Currency(1234, 5600), false), u"1.234,56 €"_s);
  EXPECT_EQ(CurrencyToStr(Currency(-1234, -5000), true), u"-1.234,50"_s);
  EXPECT_EQ(CurrencyToStr(Currency(0, 5), false), u"0,00 €"_s);
  EXPECT_EQ(CurrencyToStr(Currency::FromRaw(12350), true), u"1,24"_s); // half away from zero
  EXPECT_EQ(CurrencyToStr(Currency::FromRaw(-12350), true), u"-1,24"_s);
  EXPECT_EQ(CurrencyToStr(Currency::FromRaw(12349), true), u"1,23"_s);
  EXPECT_EQ(CurrencyToStr(Currency(1234567890123LL, 0), true), u"1.234.567.890.123,00"_s);
  EXPECT_EQ(CurrencyToStr(Currency::MakeNull(), false), u""_s);
  // The symbol is read again on each call, so changing it on the fake changes the very next
  // result.
  fake.setCurrencySymbol(u"EUR"_s);
  EXPECT_EQ(CurrencyToStr(Currency(3, 0), false), u"3,00 EUR"_s);
}

// StrToPlainCurrency accepts only exactly two cent digits after a comma or point. "2,5", "2" and
// "1.500" are refused, as are the empty text and "1234,50", which has four integer digits and no
// grouping point. Unlike StrToCurrency, an empty text is refused rather than becoming null.
TEST_F(GermanConversionsTest, PlainAmountsTakeACommaOrAPointBeforeTheCents) {
  const struct {
    QString text;
    std::optional<int64_t> raw; // nullopt: refused, amount left as it was
  } cases[] = {
      {u"2,25"_s, 22500},         {u"2.25"_s, 22500},           {u"0.50"_s, 5000},
      {u"-1,00"_s, -10000},       {u"-1.00"_s, -10000},         {u"1.234,50"_s, 12345000},
      {u"2,5"_s, std::nullopt},   {u"2.5"_s, std::nullopt},     {u"2"_s, std::nullopt},
      {u"1.500"_s, std::nullopt}, {u"1234,50"_s, std::nullopt}, {u"abc"_s, std::nullopt},
      {u""_s, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Currency amount = Currency::FromRaw(-777);
    EXPECT_EQ(StrToPlainCurrency(amount, c.text), c.raw.has_value());
    EXPECT_EQ(amount.raw(), c.raw.value_or(-777));
  }
}

TEST_F(GermanConversionsTest, CurrencyTextReadsBack) {
  for (const int64_t raw : {0LL, 100LL, -15000LL, 12345600LL, -99999999990000LL}) {
    Currency amount;
    ASSERT_TRUE(StrToCurrency(amount, CurrencyToStr(Currency::FromRaw(raw), false), true)) << raw;
    EXPECT_EQ(amount.raw(), raw);
  }
}

// Mode 0 gives the date, 1 the date and time, and 2 the time alone, and a null date gives an empty
// text. FixedClock fixes the time to one second after midnight, so GetToday(false) must drop the
// time while GetToday(true) keeps it.
TEST(ConversionsTest, FormatDateAndGetToday) {
  const OleDate date(2000, 9, 2, 8, 7, 6);
  EXPECT_EQ(FormatDate(date, 0), u"02.09.2000"_s);
  EXPECT_EQ(FormatDate(date, 1), u"02.09.2000 08:07:06"_s);
  EXPECT_EQ(FormatDate(date, 2), u"08:07:06"_s);
  EXPECT_EQ(FormatDate(OleDate::MakeNull(), 1), u""_s);
  FixedClock clock(OleDate(2000, 9, 3, 0, 0, 1)); // just after midnight
  EXPECT_EQ(GetToday(false), OleDate(2000, 9, 3));
  EXPECT_EQ(GetToday(true), OleDate(2000, 9, 3, 0, 0, 1));
}

/*
 * Tests ImportRule, which reads a rule text against a record's columns and reduces it to a
 * RuleResult code and a value. Each table case goes through Check, which sets the column count,
 * points the rule at the case's columns, sets the text, calls Evaluate and then compares GetValue.
 * One ImportRule object serves every case of a test. The fixture switches the default locale for
 * each test and restores it afterwards. The groups cover the tokenizer, the left-to-right reducer,
 * precedence, the functions, numeric limits, and reuse of one rule object across rules and
 * records.
 */
#include "import/ImportRule.h"
#include "support/FakePlatform.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

DbValue Txt(const QString& text) { return DbValue(text); }
// The argument is in ten-thousandths, so Amount(10000) is one unit. The CUR and NUM cases below
// rely on this scale: CUR(1234) gives Amount(123400), which STR shows as 12,34 €.
DbValue Amount(int64_t tenThousandths) { return DbValue(Currency::FromRaw(tenThousandths)); }
// Hour and minute default to midnight, so most date cases compare whole days.
DbValue Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return DbValue(OleDate(year, month, day, hour, minute));
}
// A yes column, kept apart from the literal JA: the two differ when compared ("X0 = JA" is false).
const DbValue kYes(true);
// A default-constructed value stands for a null column. It differs from DbValue::Empty(), which is
// what an empty rule yields.
const DbValue kNull;

// Prints the numeric type code, a colon and the text, so a mismatch shows the type as well: a
// number 1 and a text "1" print differently.
std::string Describe(const DbValue& value) {
  return std::to_string(static_cast<int>(value.Type())) + ":" + value.ToText().toStdString();
}

// One table row: the rule text, the columns X0, X1, ... the rule may refer to by index, and the
// expected result code.
struct RuleCase {
  QString rule;
  std::vector<DbValue> columns;
  RuleResult result;
  // Not checked when empty: after an error the first token left is of no interest.
  std::optional<DbValue> value;
};

// German regional settings with "€", as the conversions of amounts and dates expect them.
class ImportRuleTest : public ::testing::Test {
protected:
  // Runs after m_previous was constructed, so m_previous still holds the locale that was the
  // default before this test.
  ImportRuleTest() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~ImportRuleTest() override { QLocale::setDefault(m_previous); }

  // The cases run in order on the one m_rule. The column pointer comes from c.columns, which stays
  // alive in the case vector for the whole loop. A case with no columns passes a count of zero.
  void Check(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
      // Adds the rule text to every failure message of this case, since the table rows have no
      // names.
      SCOPED_TRACE(c.rule.toStdString());
      m_rule.SetColumnCount(static_cast<int16_t>(c.columns.size()));
      m_rule.SetColumns(c.columns.data());
      m_rule.SetRule(c.rule);
      EXPECT_EQ(m_rule.Evaluate(), c.result);
      // On a mismatch both sides are printed through Describe, as operator== alone would report
      // only false.
      if (c.value) {
        const DbValue value = m_rule.GetValue();
        EXPECT_TRUE(value == *c.value) << Describe(value) << " instead of " << Describe(*c.value);
      }
    }
  }

  QLocale m_previous;
  FakePlatform m_platform; // "€"
  // Shared by all cases. Check resets the count, the columns and the text each time, but nothing
  // else of the object.
  ImportRule m_rule;
};

} // namespace

TEST_F(ImportRuleTest, TokenizerReadsNamesColumnsLiteralsAndRefusesWhatItCannotRead) {
  // Fifty columns, X0 to X49, so X49 is the last valid reference and X50 falls outside.
  std::vector<DbValue> fifty(50, DbValue(int32_t{8}));
  fifty[49] = DbValue(int32_t{49});
  // 124 columns make X123 exist, which the X1234 case needs to show the three-digit limit.
  std::vector<DbValue> wide(124, kNull);
  wide[123] = DbValue(int32_t{7});
  // Only X3 has a value and the columns before it are null, so the reference is used by its index
  // alone.
  const std::vector<DbValue> blankX3 = {kNull, kNull, kNull, Txt(u" a "_s)};
  // The reverse: X3 is null while an earlier column holds text.
  const std::vector<DbValue> nullX3 = {Txt(u"x"_s), kNull, kNull, kNull};
  // X3 holds OleDate(0.0), used by the "X3 + 1" case.
  const std::vector<DbValue> zeroDate = {kNull, kNull, kNull, DbValue(OleDate(0.0))};
  // A name spelled out with spaces still reads, but "< >" with a space is not "<>": "1 < > 2"
  // reduces to its first token, 1. A quote left open is an error, while text between quotes keeps
  // brackets, commas and X1 as plain characters.
  Check({
      {u""_s, {}, RuleNull, DbValue::Empty()},
      {u"    "_s, {}, RuleNull, DbValue::Empty()},
      {u"TRIM(X3)"_s, blankX3, RuleStr, Txt(u"a"_s)},
      {u"trim(x3)"_s, blankX3, RuleStr, Txt(u"a"_s)},
      {u"T R I M ( X3 )"_s, blankX3, RuleStr, Txt(u"a"_s)},
      // A null column drops out: alone it leaves nothing, inside TRIM no argument.
      {u"X3"_s, nullX3, RuleNull, DbValue::Empty()},
      {u"TRIM(X3)"_s, nullX3, RuleError, std::nullopt},
      // The zero date ends the rule before the operator is looked at.
      {u"X3 + 1"_s, zeroDate, RuleNull, std::nullopt},
      {u"FOO X3"_s, blankX3, RuleError, std::nullopt},
      {u"X49"_s, fifty, RuleNum, DbValue(int32_t{49})},
      {u"X50"_s, fifty, RuleError, std::nullopt},
      {u"X"_s, fifty, RuleError, std::nullopt},
      {u"X 1"_s, fifty, RuleError, std::nullopt},
      {u"X0"_s, {}, RuleError, std::nullopt},
      // Three digits at most: column 123, then the number 4.
      {u"X1234"_s, wide, RuleNum, DbValue(int32_t{7})},
      {u"1 <> 2"_s, {}, RuleBool, DbValue(true)},
      {u"1 < > 2"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"2 >= 2"_s, {}, RuleBool, DbValue(true)},
      {u"2 <= 1"_s, {}, RuleBool, DbValue(false)},
      {u"\"abc"_s, {}, RuleError, std::nullopt},
      {u"\"\""_s, {}, RuleStr, Txt(u""_s)},
      {u"\"a (b), X1\""_s, {}, RuleStr, Txt(u"a (b), X1"_s)},
      {u"ASSIGN"_s, {}, RuleError, std::nullopt},
      {u"NOFUNC"_s, {}, RuleError, std::nullopt},
      {u"JA"_s, {}, RuleBool, DbValue(true)},
      {u"nein"_s, {}, RuleBool, DbValue(false)},
      {u"MAX(X1)"_s, {kNull, kNull}, RuleError, std::nullopt},
      // A name never ends in a digit, quote, bracket or comma.
      {u"TR1M(X0)"_s, {}, RuleError, std::nullopt},
      {u"ST\"a\""_s, {}, RuleError, std::nullopt},
      {u"LE,N"_s, {}, RuleError, std::nullopt},
      // Only ASCII letters fold: "ﬁ" (a ligature) spells no "FI".
      {u"ﬁndoneof(\"a\", \"a\")"_s, {}, RuleError, std::nullopt},
      // A yes column enters as -1, "JA" as 1.
      {u"STR(X0)"_s, {kYes}, RuleStr, Txt(u"-1"_s)},
      {u"X0"_s, {kYes}, RuleBool, DbValue(true)},
      {u"X0"_s, {DbValue(false)}, RuleBool, DbValue(false)},
      // Numbers of every width enter as 32-bit numbers, fractions truncated toward zero.
      {u"X0 + X1 + X2"_s,
       {DbValue(int16_t{-3}), DbValue(2.9), DbValue(uint8_t{200})},
       RuleNum,
       DbValue(int32_t{199})},
      {u"X0"_s, {Amount(12345)}, RuleCurY, Amount(12345)},
      {u"X0"_s, {Day(2004, 3, 5, 10, 30)}, RuleDate, Day(2004, 3, 5, 10, 30)},
      // Number literals are clamped to 32 bits.
      {u"99999999999"_s, {}, RuleNum, DbValue(int32_t{2147483647})},
  });
}

// The first token decides what is kept. "1 2" leaves 1, and a date plus a number leaves the date.
// "X0 = JA" is false for a yes column because -1 meets 1. Dates of one day compare equal whatever
// their times, and the amounts 1,0001 and 1,0099 compare equal. "=" between two texts leaves the
// first text.
TEST_F(ImportRuleTest, ReducerRewritesFromTheLeftAndTheFirstTokenDecides) {
  Check({
      {u"1 2"_s, {}, RuleNum, DbValue(int32_t{1})},
      // "+" has no form for a date and a number.
      {u"X0 + 5"_s, {Day(2004, 3, 5)}, RuleDate, Day(2004, 3, 5)},
      // "-" without a pair negates the 3, which is then ignored.
      {u"X0 - 3"_s, {Txt(u"abc"_s)}, RuleStr, Txt(u"abc"_s)},
      {u"\"ab\" + \"cd\""_s, {}, RuleStr, Txt(u"abcd"_s)},
      {u"X0 = JA"_s, {kYes}, RuleBool, DbValue(false)},
      {u"X0 = -1"_s, {kYes}, RuleBool, DbValue(true)},
      {u"()"_s, {}, RuleError, std::nullopt},
      {u"(X0)"_s, {Txt(u"abc"_s)}, RuleStr, Txt(u"abc"_s)},
      {u"((((7))))"_s, {}, RuleNum, DbValue(int32_t{7})},
      {u"1 = 1 = 1"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"X0 = X1"_s, {Day(2004, 3, 5, 8, 0), Day(2004, 3, 5, 17, 45)}, RuleBool, DbValue(true)},
      {u"X0 < X1"_s, {Day(2004, 3, 5), Day(2004, 3, 6)}, RuleBool, DbValue(true)},
      {u"X0 = X1"_s, {Amount(10001), Amount(10099)}, RuleBool, DbValue(true)},
      {u"X0 < X1"_s, {Amount(-10000), Amount(5000)}, RuleBool, DbValue(true)},
      // Texts are compared by CMPSTR only.
      {u"\"a\" = \"a\""_s, {}, RuleStr, Txt(u"a"_s)},
      {u"TRIM X0"_s, {Txt(u" a"_s)}, RuleError, std::nullopt},
      {u"-X0"_s, {Amount(12345)}, RuleCurY, Amount(-12345)},
      {u"X0 + X1"_s, {Amount(12345), Amount(10000)}, RuleCurY, Amount(22345)},
      {u"X0 * 3 - X1"_s, {Amount(10000), Amount(5000)}, RuleCurY, Amount(25000)},
      {u"2 * X0"_s, {Amount(10000)}, RuleCurY, Amount(20000)},
      {u"X0 / 3"_s, {Amount(10000)}, RuleCurY, Amount(3333)},
      // A number cannot be divided by an amount.
      {u"3 / X0"_s, {Amount(10000)}, RuleNum, DbValue(int32_t{3})},
      // The truth value of an operand does not carry over to a sum.
      {u"JA + JA"_s, {}, RuleNum, DbValue(int32_t{2})},
      {u"LEFT(X0, LEN(X0) - 1)"_s, {Txt(u"Anna"_s)}, RuleStr, Txt(u"Ann"_s)},
  });
}

// Equal ranks group from the left: 8 / 4 / 2 is 2 / 2 = 1, and 7 / 2 * 2 is 3 * 2 = 6 with integer
// division. "*" binds tighter than "+", and the comparison binds loosest. A leading minus belongs
// to its number, and -7 / 2 gives -3, truncated toward zero.
TEST_F(ImportRuleTest, PrecedenceComesFromTheOperatorsWaiting) {
  Check({
      {u"8 / 4 / 2"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"7 / 2 * 2"_s, {}, RuleNum, DbValue(int32_t{6})},
      {u"2 + 3 * 4"_s, {}, RuleNum, DbValue(int32_t{14})},
      {u"3 - 2 - 1"_s, {}, RuleNum, DbValue(int32_t{0})},
      {u"2 = 1 + 1"_s, {}, RuleBool, DbValue(true)},
      {u"(1 + 2) * 3"_s, {}, RuleNum, DbValue(int32_t{9})},
      {u"5 - -3"_s, {}, RuleNum, DbValue(int32_t{8})},
      {u"-3 * 2"_s, {}, RuleNum, DbValue(int32_t{-6})},
      {u"-7 / 2"_s, {}, RuleNum, DbValue(int32_t{-3})},
      {u"1 + 2 < 2 * 2"_s, {}, RuleBool, DbValue(true)},
  });
}

// MID counts from 0 and clamps its start: -3 becomes 0. A length of -1 reads to the end, while -2
// gives nothing. INSTR and FINDONEOF return a 0-based position, or -1 when nothing is found. CUR
// and NUM convert between hundredths and amounts: NUM(Amount(-190)) is -1.9 hundredths truncated
// to -1. BOOL is yes only above zero. YEAR*100+MONTH+DAY on a day in March gives 200400+3+5 =
// 200408. The two-digit years 99 and 29 land in different centuries.
TEST_F(ImportRuleTest, FunctionsApplyToTheirFormsOnly) {
  const std::vector<DbValue> number = {DbValue(int32_t{-1234})};
  Check({
      {u"MID(\"abc\", 1, -1)"_s, {}, RuleStr, Txt(u"bc"_s)},
      {u"MID(\"abc\", 0, 1)"_s, {}, RuleStr, Txt(u"a"_s)},
      {u"MID(\"abc\", 5, 1)"_s, {}, RuleStr, Txt(u""_s)},
      {u"MID(\"abc\", 1, -2)"_s, {}, RuleStr, Txt(u""_s)},
      {u"MID(\"abc\", -3, 2)"_s, {}, RuleStr, Txt(u"ab"_s)},
      {u"MID(\"abc\", 1, 99)"_s, {}, RuleStr, Txt(u"bc"_s)},
      {u"MID(\"abc\", 1)"_s, {}, RuleError, std::nullopt},
      {u"LEFT(\"abc\", 5)"_s, {}, RuleStr, Txt(u"abc"_s)},
      {u"LEFT(\"abc\", -1)"_s, {}, RuleStr, Txt(u""_s)},
      {u"RIGHT(\"abc\", 2)"_s, {}, RuleStr, Txt(u"bc"_s)},
      {u"RIGHT(\"abc\", 5)"_s, {}, RuleStr, Txt(u"abc"_s)},
      {u"RIGHT(\"abc\", -1)"_s, {}, RuleStr, Txt(u""_s)},
      {u"LEFT(\"abc\", \"1\")"_s, {}, RuleError, std::nullopt},
      {u"INSTR(\"abc\", \"\")"_s, {}, RuleNum, DbValue(int32_t{0})},
      {u"INSTR(\"abc\", \"d\")"_s, {}, RuleNum, DbValue(int32_t{-1})},
      {u"INSTR(\"\", \"\")"_s, {}, RuleNum, DbValue(int32_t{0})},
      {u"INSTR(\"abcbc\", \"bc\")"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"FINDONEOF(\"abc\", \"xc\")"_s, {}, RuleNum, DbValue(int32_t{2})},
      {u"FINDONEOF(\"abc\", \"xyz\")"_s, {}, RuleNum, DbValue(int32_t{-1})},
      {u"NUM(\"12abc\")"_s, {}, RuleNum, DbValue(int32_t{12})},
      {u"NUM(\"abc\")"_s, {}, RuleNum, DbValue(int32_t{0})},
      {u"CUR(1234)"_s, {}, RuleCurY, Amount(123400)},
      {u"NUM(X0)"_s, {Amount(123400)}, RuleNum, DbValue(int32_t{1234})},
      {u"NUM(X0)"_s, {Amount(-190)}, RuleNum, DbValue(int32_t{-1})},
      {u"NUM(CUR(-77))"_s, {}, RuleNum, DbValue(int32_t{-77})},
      {u"CUR(\"12,34\")"_s, {}, RuleCurY, Amount(123400)},
      {u"CUR(\"1.234,5 €\")"_s, {}, RuleCurY, Amount(12345000)},
      // A point before the cents is the decimal mark, also with a sign behind the number.
      {u"CUR(\"12.50\")"_s, {}, RuleCurY, Amount(125000)},
      {u"CUR(\"0.50\")"_s, {}, RuleCurY, Amount(5000)},
      {u"CUR(\"1.50-\")"_s, {}, RuleCurY, Amount(-15000)},
      {u"CUR(\"zwölf\")"_s, {}, RuleError, std::nullopt},
      // A blank text is no amount: the field stays empty.
      {u"CUR(\"\")"_s, {}, RuleCurY, kNull},
      {u"STR(X0)"_s, {Day(2004, 3, 5)}, RuleStr, Txt(u"05.03.2004"_s)},
      {u"STR(CUR(1234))"_s, {}, RuleStr, Txt(u"12,34 €"_s)},
      {u"STR(-5)"_s, {}, RuleStr, Txt(u"-5"_s)},
      {u"STR(JA)"_s, {}, RuleStr, Txt(u"1"_s)},
      {u"BOOL(0)"_s, {}, RuleBool, DbValue(false)},
      {u"BOOL(-1)"_s, {}, RuleBool, DbValue(false)},
      {u"BOOL(2)"_s, {}, RuleBool, DbValue(true)},
      // A yes column is -1, so BOOL of it is NEIN.
      {u"BOOL(X0)"_s, {kYes}, RuleBool, DbValue(false)},
      {u"LEN(X0)"_s, number, RuleError, std::nullopt},
      {u"LEN(STR(X0))"_s, number, RuleNum, DbValue(int32_t{5})},
      {u"STR(X0)"_s, {Txt(u"abc"_s)}, RuleError, std::nullopt},
      {u"DATE(\"31.12.99\")"_s, {}, RuleDate, Day(1999, 12, 31)},
      {u"DATE(\"1.1.29\")"_s, {}, RuleDate, Day(2029, 1, 1)},
      {u"DATE(\"1.1.2005 10:30\")"_s, {}, RuleDate, Day(2005, 1, 1)},
      {u"DATE(\"2005-01-31\")"_s, {}, RuleDate, Day(2005, 1, 31)},
      {u"DATE(\"31.2.2005\")"_s, {}, RuleError, std::nullopt},
      {u"DATE(\"garbage\")"_s, {}, RuleError, std::nullopt},
      {u"YEAR(X0) * 100 + MONTH(X0) + DAY(X0)"_s,
       {Day(2004, 3, 5)},
       RuleNum,
       DbValue(int32_t{200408})},
      {u"YEAR(\"2004\")"_s, {}, RuleError, std::nullopt},
      {u"TRIM(X0)"_s, {Txt(u"\t a b \n"_s)}, RuleStr, Txt(u"a b"_s)},
      {u"UPPER(\"straße\")"_s, {}, RuleStr, Txt(u"STRAßE"_s)},
      {u"UPPER(\"müller\")"_s, {}, RuleStr, Txt(u"MÜLLER"_s)},
      {u"LOWER(\"ÄRGER\")"_s, {}, RuleStr, Txt(u"ärger"_s)},
      {u"CMPSTR(\"a\", \"b\")"_s, {}, RuleNum, DbValue(int32_t{-1})},
      {u"CMPSTR(\"b\", \"a\")"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"CMPSTR(\"ab\", \"ab\")"_s, {}, RuleNum, DbValue(int32_t{0})},
      {u"CMPSTR(\"Z\", \"a\")"_s, {}, RuleNum, DbValue(int32_t{-1})},
      {u"CMPSTR(\"ä\", \"z\")"_s, {}, RuleNum, DbValue(int32_t{1})},
      {u"CMPSTR(\"ab\", \"a\")"_s, {}, RuleNum, DbValue(int32_t{1})},
  });
}

// Division by zero fails, and so does the smallest 32-bit number divided by -1. Plain numbers wrap
// in 32 bits: 2147483647 + 1 gives the smallest value, and 65536 * 65536 is 2^32, which wraps to 0
// and leaves 5. Negating the smallest value gives itself. Amounts fail on overflow instead of
// wrapping.
TEST_F(ImportRuleTest, LimitsGiveDefinedResults) {
  Check({
      {u"10 / 0"_s, {}, RuleError, std::nullopt},
      {u"X0 / -1"_s, {DbValue(int32_t{-2147483647 - 1})}, RuleError, std::nullopt},
      {u"X0 / 0"_s, {Amount(10000)}, RuleError, std::nullopt},
      // A failed division also fails a rule whose first token is a value.
      {u"1 + 10 / 0"_s, {}, RuleError, std::nullopt},
      {u"2147483647 + 1"_s, {}, RuleNum, DbValue(int32_t{-2147483647 - 1})},
      {u"65536 * 65536 + 5"_s, {}, RuleNum, DbValue(int32_t{5})},
      {u"-X0"_s, {DbValue(int32_t{-2147483647 - 1})}, RuleNum, DbValue(int32_t{-2147483647 - 1})},
      {u"CUR(2147483647) * 2147483647"_s, {}, RuleError, std::nullopt},
      {u"X0 + X0"_s, {Amount(INT64_MAX)}, RuleError, std::nullopt},
      {u"STR(CUR(30000000))"_s, {}, RuleStr, Txt(u"300.000,00 €"_s)},
      {u"NUM(CUR(-2147483647 - 1))"_s, {}, RuleNum, DbValue(int32_t{-2147483647 - 1})},
      // 30.000.000,00 are 3,000,000,000 hundredths: no 32-bit number.
      {u"NUM(X0)"_s, {Amount(300000000000)}, RuleError, std::nullopt},
      // Amounts beyond 214.748,36 still compare by their value.
      {u"X0 < X1"_s, {Amount(3000000000), Amount(3100000000)}, RuleBool, DbValue(true)},
      {u"X0 > X1"_s, {Amount(-3000000000), Amount(3000000000)}, RuleBool, DbValue(false)},
  });
}

TEST_F(ImportRuleTest, OneRuleObjectServesManyRulesAndRecords) {
  const std::vector<std::vector<DbValue>> records = {
      {Txt(u" Meier "_s), DbValue(int32_t{1990})},
      {Txt(u"Schulz"_s), kNull},
  };
  // The count of 2 holds for both records, so it is set only once.
  m_rule.SetColumnCount(2);
  m_rule.SetColumns(records[0].data());
  m_rule.SetRule(u"UPPER(TRIM(X0))"_s);
  EXPECT_EQ(m_rule.Evaluate(), RuleStr);
  EXPECT_TRUE(m_rule.GetValue() == Txt(u"MEIER"_s));
  // A new text with the same columns: X1 is 1990, giving 1991.
  m_rule.SetRule(u"X1 + 1"_s);
  EXPECT_EQ(m_rule.Evaluate(), RuleNum);
  EXPECT_TRUE(m_rule.GetValue() == DbValue(int32_t{1991}));

  // Only the columns change. The rule "X1 + 1" set above is evaluated again against the second
  // record.
  m_rule.SetColumns(records[1].data());
  EXPECT_EQ(m_rule.Evaluate(), RuleError); // X1 is null: "+ 1" is left over
  m_rule.SetRule(u"X0"_s);
  EXPECT_EQ(m_rule.Evaluate(), RuleStr);
  EXPECT_TRUE(m_rule.GetValue() == Txt(u"Schulz"_s));

  // After Clear no value remains, so GetValue reports the empty type.
  m_rule.Clear();
  EXPECT_EQ(m_rule.GetValue().Type(), DbType::Empty);
}

#include "import/ImportRule.h"
#include "support/FakePlatform.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Pieces of rule text: every name in both cases, the characters the tokenizer treats apart,
// column references, and a few characters of no meaning.
const QStringList kRulePieces = {
    u"TRIM"_s,
    u"str"_s,
    u"NUM"_s,
    u"Date"_s,
    u"CUR"_s,
    u"BOOL"_s,
    u"YEAR"_s,
    u"MONTH"_s,
    u"DAY"_s,
    u"UPPER"_s,
    u"lower"_s,
    u"LEFT"_s,
    u"RIGHT"_s,
    u"MID"_s,
    u"LEN"_s,
    u"INSTR"_s,
    u"FINDONEOF"_s,
    u"CMPSTR"_s,
    u"ASSIGN"_s,
    u"NOFUNC"_s,
    u"JA"_s,
    u"nein"_s,
    u"+"_s,
    u"-"_s,
    u"*"_s,
    u"/"_s,
    u"="_s,
    u"<"_s,
    u">"_s,
    u"<="_s,
    u">="_s,
    u"<>"_s,
    u"("_s,
    u")"_s,
    u","_s,
    u"\""_s,
    u" "_s,
    u"  "_s,
    u"X"_s,
    u"x"_s,
    u"0"_s,
    u"1"_s,
    u"7"_s,
    u"2147483647"_s,
    u"99999999999"_s,
    u"\"abc\""_s,
    u"\"\""_s,
    u"\"12,34\""_s,
    u"\"1.1.2005\""_s,
    u"\t"_s,
    u"ä"_s,
    u"ß"_s,
    u"Q"_s,
    u"\n"_s,
};

DbValue RandomValue(std::mt19937& random) {
  const int64_t extremes[] = {0,
                              1,
                              -1,
                              std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int64_t>::min(),
                              std::numeric_limits<int64_t>::max()};
  const int64_t extreme = extremes[random() % std::size(extremes)];
  switch (random() % 12) {
    case 0:
      return DbValue();
    case 1:
      return DbValue::Empty();
    case 2:
      return DbValue(static_cast<int32_t>(extreme));
    case 3:
      return DbValue(static_cast<int16_t>(random()));
    case 4:
      return DbValue(random() % 2 == 0);
    case 5:
      return DbValue(random() % 2 == 0 ? std::numeric_limits<double>::quiet_NaN() : 1e300);
    case 6:
      return DbValue(Currency::FromRaw(extreme));
    case 7:
      return DbValue(OleDate(random() % 2 == 0 ? 0.0 : static_cast<double>(random() % 3000000)));
    case 8:
      return DbValue(static_cast<uint8_t>(random()));
    default:
      return DbValue(kRulePieces[static_cast<qsizetype>(random() % kRulePieces.size())]);
  }
}

// A rule that mostly follows the grammar, so that the reduction goes deep: values, calls with
// one to three arguments, operators, brackets and minus signs, nested up to depth.
QString RandomExpression(std::mt19937& random, int depth, int columns) {
  static const QStringList values = {u"0"_s,       u"1"_s,    u"7"_s,         u"2147483647"_s,
                                     u"\"abc\""_s, u"\"\""_s, u"\"12,34\""_s, u"\"1.1.2005\""_s,
                                     u"JA"_s};
  switch (depth <= 0 ? random() % 2 : random() % 6) {
    case 0:
      return u"X"_s + QString::number(random() % (columns + 1));
    case 1:
      return values[static_cast<qsizetype>(random() % values.size())];
    case 2: {
      QString call = kRulePieces[static_cast<qsizetype>(random() % 18)] + u"("_s;
      const int arguments = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < arguments; ++i)
        call += (i > 0 ? u", "_s : u""_s) + RandomExpression(random, depth - 1, columns);
      return call + u")"_s;
    }
    case 3:
      return u"("_s + RandomExpression(random, depth - 1, columns) + u")"_s;
    case 4:
      return u"-"_s + RandomExpression(random, depth - 1, columns);
    default:
      return RandomExpression(random, depth - 1, columns) + kRulePieces[22 + random() % 10] +
             RandomExpression(random, depth - 1, columns);
  }
}

} // namespace

// Whatever staff type, the rule ends in a result code: no crash, no hang, no sanitizer finding.
TEST(ImportRuleRobustnessTest, RandomRulesOnRandomRecordsEndInAResultCode) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  FakePlatform platform;
  std::mt19937 random(20261214); // fixed, so that a failure can be repeated
  ImportRule rule;
  for (int round = 0; round < 10'000; ++round) {
    std::vector<DbValue> columns(random() % 12);
    for (DbValue& value : columns)
      value = RandomValue(random);
    QString text;
    if (round % 2 == 0) {
      text = RandomExpression(random, 4, static_cast<int>(columns.size()));
    } else {
      const int pieces = static_cast<int>(random() % 40);
      for (int i = 0; i < pieces; ++i) {
        text += kRulePieces[static_cast<qsizetype>(random() % kRulePieces.size())];
        if (text.endsWith(u'X') || text.endsWith(u'x')) text += QString::number(random() % 14);
      }
    }
    SCOPED_TRACE(text.toStdString());
    rule.SetColumnCount(static_cast<int16_t>(columns.size()));
    rule.SetColumns(columns.data());
    rule.SetRule(text);

    const auto start = std::chrono::steady_clock::now();
    const RuleResult result = rule.Evaluate();
    const DbValue value = rule.GetValue();
    // A bound for a hang, far above what one rule takes even under the sanitizers.
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    ASSERT_GE(result, RuleNum);
    ASSERT_LE(result, RuleNull);
    if (result == RuleNum || result == RuleBool || result == RuleStr) {
      const DbType expected = result == RuleNum    ? DbType::Long
                              : result == RuleBool ? DbType::Bool
                                                   : DbType::Text;
      EXPECT_EQ(value.Type(), expected);
    }
  }
  QLocale::setDefault(previous);
}

// Rules far longer than anyone types (a pasted text, say) still end promptly and correctly.
TEST(ImportRuleRobustnessTest, VeryLongRulesEndPromptly) {
  const int depth = 10'000;
  const struct {
    QString rule;
    DbValue value;
  } cases[] = {
      {u"("_s.repeated(depth) + u"1 + 1"_s + u")"_s.repeated(depth), DbValue(int32_t{2})},
      {u"("_s.repeated(depth) + u"1"_s + u" + 1)"_s.repeated(depth), DbValue(int32_t{depth + 1})},
      {u"2 * 3 + "_s.repeated(depth) + u"0"_s, DbValue(int32_t{6 * depth})},
      {u"UPPER(TRIM("_s.repeated(depth / 2) + u"\" a b \""_s + u"))"_s.repeated(depth / 2),
       DbValue(u"A B"_s)},
  };
  ImportRule rule;
  for (const auto& c : cases) {
    rule.SetRule(c.rule);
    const auto start = std::chrono::steady_clock::now();
    rule.Evaluate();
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(rule.GetValue() == c.value) << c.rule.left(40).toStdString();
  }
}

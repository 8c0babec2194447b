#include "import/ImportRule.h"
#include "support/FakePlatform.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The most steps one character of a rule may cost (reading it, and the evaluations of the
// tokens it makes as the list is rewritten).
constexpr int64_t kStepsPerCharacter = 16;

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

    const RuleResult result = rule.Evaluate();
    const DbValue value = rule.GetValue();
    // No runaway work: a bounded number of steps per character of the rule.
    ASSERT_LE(rule.Steps(), kStepsPerCharacter * (text.size() + 1));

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

// Rules far longer than anyone types (a pasted text, say) come out right, and the work (the
// characters copied into texts included) grows in proportion to their length however deep they
// nest: twice the depth, about twice the steps.
TEST(ImportRuleRobustnessTest, VeryLongRulesTakeWorkInProportionToTheirLength) {
  // The rules are built as QString (-> QString): a string-builder expression returned from a
  // lambda would refer to temporaries that are gone.
  const struct {
    const char* what;
    std::function<QString(int)> rule;
    std::function<DbValue(int)> value;
  } cases[] = {
      {"brackets around one sum",
       [](int depth) -> QString {
         return u"("_s.repeated(depth) + u"1 + 1"_s + u")"_s.repeated(depth);
       },
       [](int) { return DbValue(int32_t{2}); }},
      {"a sum in every bracket",
       [](int depth) -> QString {
         return u"("_s.repeated(depth) + u"1"_s + u" + 1)"_s.repeated(depth);
       },
       [](int depth) { return DbValue(int32_t{depth + 1}); }},
      {"a long chain of products",
       [](int depth) -> QString { return u"2 * 3 + "_s.repeated(depth) + u"0"_s; },
       [](int depth) { return DbValue(int32_t{6 * depth}); }},
      {"nested calls",
       [](int depth) -> QString {
         return u"UPPER(TRIM("_s.repeated(depth / 2) + u"\" a b \""_s + u"))"_s.repeated(depth / 2);
       },
       [](int) { return DbValue(u"A B"_s); }},
      {"signs", [](int depth) -> QString { return u"-"_s.repeated(2 * depth) + u"7"_s; },
       [](int) { return DbValue(int32_t{7}); }},
      // Pasted texts joined by "+": each "+" used to copy the whole text joined so far.
      {"a chain of texts",
       [](int depth) -> QString { return u"\"ab\" + "_s.repeated(depth) + u"\"c\""_s; },
       [](int depth) { return DbValue(u"ab"_s.repeated(depth) + u"c"_s); }},
      {"a chain of texts grouped from the right",
       [](int depth) -> QString {
         return u"\"ab\" + ("_s.repeated(depth) + u"\"c\""_s + u")"_s.repeated(depth);
       },
       [](int depth) { return DbValue(u"ab"_s.repeated(depth) + u"c"_s); }},
  };
  ImportRule rule;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t steps[2] = {};
    for (const int depth : {5'000, 10'000}) {
      const QString text = c.rule(depth);
      rule.SetRule(text);
      rule.Evaluate();
      EXPECT_TRUE(rule.GetValue() == c.value(depth)) << depth;
      EXPECT_LE(rule.Steps(), kStepsPerCharacter * (text.size() + 1)) << depth;
      steps[depth == 5'000 ? 0 : 1] = rule.Steps();
    }
    // Linear work doubles (less what every rule costs once); work growing with the square of the
    // depth would give four times the steps.
    EXPECT_LE(steps[1], 2 * steps[0] + steps[0] / 10);
  }
}

// A name no function has is refused once it is longer than every name: the rest of a long text
// is not read.
TEST(ImportRuleRobustnessTest, ALongUnknownNameStopsTheReading) {
  ImportRule rule;
  rule.SetRule(u"Q"_s.repeated(100'000) + u"(1)"_s);
  EXPECT_EQ(rule.Evaluate(), RuleError);
  EXPECT_LE(rule.Steps(), 16);
}

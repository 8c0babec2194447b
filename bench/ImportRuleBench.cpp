// The user import tests every rule of its schema on every source record before it imports
// anything: a schema of 17 rules, one per user field, evaluated on 10,000 pupils, beside its twin,
// the same 17 values of every pupil computed with Qt's own functions, in turns (PairedRuns.h;
// the goals of the import are in ImportBenchMain.cpp).

#include "InstructionCount.h"
#include "PairedRuns.h"

#include "common/Currency.h"
#include "common/OleDate.h"
#include "data/engine/DbValue.h"
#include "import/ImportRule.h"

#include <QLocale>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecords = 10'000;

// Columns of a pupil list as a school office exports it.
enum PupilColumn {
  Surname,
  FirstName,
  ClassName,
  Birthday,
  Sex,
  Street,
  PostCode,
  Town,
  Phone,
  Entered,
  Balance,
  Active,
  PupilNumber,
  ColumnCount
};

std::vector<std::vector<DbValue>> Pupils() {
  const QStringList surnames = {u" Müller"_s, u"Schmidt "_s, u"Weiß"_s, u"Özdemir"_s, u"Becker"_s};
  const QStringList firstNames = {u"Anna"_s, u"Jonas"_s, u"Lea"_s, u"Mehmet"_s, u"Sophie"_s};
  std::vector<std::vector<DbValue>> pupils;
  pupils.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    std::vector<DbValue> row(ColumnCount);
    row[Surname] = DbValue(surnames[i % surnames.size()] + QString::number(i));
    row[FirstName] = DbValue(firstNames[i % firstNames.size()]);
    row[ClassName] = DbValue(u"%1%2"_s.arg(5 + i % 6).arg(QChar(u'a' + i % 4)));
    row[Birthday] = DbValue(OleDate(2008 + i % 6, 1 + i % 12, 1 + i % 28));
    row[Sex] = DbValue(i % 2 == 0 ? u"w"_s : u"m"_s);
    row[Street] = DbValue(u"Schulstraße %1 "_s.arg(i % 200));
    row[PostCode] = DbValue(u"%1"_s.arg(10000 + i % 89999));
    row[Town] = DbValue(u"  Neustadt"_s);
    row[Phone] = DbValue(u"0%1/%2"_s.arg(300 + i % 700).arg(100000 + i));
    row[Entered] = DbValue(u"1.8.%1"_s.arg(2014 + i % 10));
    row[Balance] = DbValue(Currency::FromRaw(int64_t{i % 5000} * 100));
    row[Active] = DbValue(i % 7 != 0);
    row[PupilNumber] = DbValue(int32_t{100000 + i});
    pupils.push_back(std::move(row));
  }
  return pupils;
}

const QStringList kSchema = {
    u"TRIM(X0)"_s,
    u"TRIM(X1)"_s,
    u"UPPER(LEFT(TRIM(X2), 1)) + LOWER(MID(TRIM(X2), 1, -1))"_s,
    u"X3"_s,
    u"YEAR(X3)"_s,
    u"X4 = \"w\""_s,
    u"TRIM(X5)"_s,
    u"NUM(X6)"_s,
    u"TRIM(X7)"_s,
    u"LEFT(X8, INSTR(X8, \"/\"))"_s,
    u"DATE(X9)"_s,
    u"X10 + CUR(500)"_s,
    u"X11 = -1"_s,
    u"STR(X12)"_s,
    u"CUR(0)"_s,
    u"CMPSTR(X2, \"7\") < 0"_s,
    u"LEFT(TRIM(X0), LEN(TRIM(X0)) - 1)"_s,
};

// The twin of the schema: each rule's value of a pupil computed directly (TRIM is trimmed(),
// YEAR the date's year, and so on), as texts, numbers and dates; the last value.
QString PlainSchemaValues(const std::vector<DbValue>& pupil, std::vector<QVariant>& values) {
  const QString surname = pupil[Surname].ToText().trimmed();
  const QString className = pupil[ClassName].ToText().trimmed();
  const QString phone = pupil[Phone].ToText();
  const OleDate birthday = pupil[Birthday].ToDate();
  values.clear();
  values.emplace_back(surname);
  values.emplace_back(pupil[FirstName].ToText().trimmed());
  values.emplace_back(className.left(1).toUpper() + className.mid(1).toLower());
  values.emplace_back(birthday.value());
  values.emplace_back(birthday.GetYear());
  values.emplace_back(pupil[Sex].ToText() == u"w"_s);
  values.emplace_back(pupil[Street].ToText().trimmed());
  values.emplace_back(pupil[PostCode].ToText().toDouble());
  values.emplace_back(pupil[Town].ToText().trimmed());
  values.emplace_back(phone.left(phone.indexOf(u'/') + 1));
  values.emplace_back(DbValue::ParseDateText(pupil[Entered].ToText()).value());
  values.emplace_back(
      static_cast<qlonglong>(pupil[Balance].ToCurrency().raw() + Currency(500, 0).raw()));
  values.emplace_back(pupil[Active].ToBool() == true);
  values.emplace_back(QString::number(pupil[PupilNumber].ToLong()));
  values.emplace_back(static_cast<qlonglong>(0));
  values.emplace_back(QString::compare(pupil[ClassName].ToText(), u"7"_s) < 0);
  const QString last = surname.left(surname.size() - 1);
  values.emplace_back(last);
  return last;
}

// Counter "ratio", the median evaluation over the median twin ("ms", "twin_ms"); in the counted
// pass "instructions" (InstructionCount.h), those of the evaluations.
void EvaluateSchemaOnAllPupils(benchmark::State& state) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::vector<std::vector<DbValue>> pupils = Pupils();
  ImportRule rule;
  rule.SetColumnCount(ColumnCount);
  int errors = 0;
  QString plainLast;
  InstructionCount count;
  const auto evaluate = [&] {
    errors = 0;
    for (const std::vector<DbValue>& pupil : pupils) {
      rule.SetColumns(pupil.data());
      for (const QString& text : kSchema) {
        rule.SetRule(text);
        if (rule.Evaluate() >= RuleError) ++errors;
        benchmark::DoNotOptimize(rule.GetValue());
      }
    }
  };
  const auto plain = [&] {
    std::vector<QVariant> values;
    for (const std::vector<DbValue>& pupil : pupils) {
      plainLast = PlainSchemaValues(pupil, values);
      benchmark::DoNotOptimize(values.data());
    }
  };
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs([&] { return ElapsedMs([&] { count.Measure(evaluate); }); },
                       [&] { return ElapsedMs(plain); }, 5);
  }
  count.Report(state);
  ReportPairs(state, runs);
  // Every rule holds on every pupil, and the last rule's value is the last pupil's: his surname
  // "Becker9999" without its last character; so is the twin's.
  const QString last = rule.GetValue().ToText();
  if (errors != 0 || last != u"Becker999"_s || plainLast != last) {
    const std::string error = std::to_string(errors) + " rules failed, the last value was \"" +
                              last.toStdString() + "\", the twin's \"" + plainLast.toStdString() +
                              "\"";
    state.SkipWithError(error.c_str());
  }
  state.counters["rules"] = static_cast<double>(kSchema.size()) * kRecords;
  state.counters["errors"] = errors;
}

BENCHMARK(EvaluateSchemaOnAllPupils)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fails the benchmark when a deep rule did not reduce to its value.
void CheckDeepValue(benchmark::State& state, RuleResult result, const QString& value,
                    const QString& expected) {
  if (result < RuleError && value == expected) return;
  const std::string error = "the rule gave \"" + value.toStdString() + "\" (result " +
                            std::to_string(result) + "), not \"" + expected.toStdString() + "\"";
  state.SkipWithError(error.c_str());
}

// Rules nested far deeper than anyone types (a pasted text): the time of one evaluation by the
// depth of its brackets around a sum, and of its nested calls. Goal: linear in the depth (the
// reported complexity O(N)); the tests bound the same work by its count of steps.
void EvaluateDeepBrackets(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  ImportRule rule;
  rule.SetRule(u"("_s.repeated(depth) + u"1"_s + u" + 1)"_s.repeated(depth));
  RuleResult result = RuleError;
  for (auto _ : state) {
    result = rule.Evaluate();
    benchmark::DoNotOptimize(rule.GetValue());
  }
  CheckDeepValue(state, result, QString::number(rule.GetValue().ToInt64()),
                 QString::number(depth + 1));
  state.SetComplexityN(depth);
}

void EvaluateDeepCalls(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  ImportRule rule;
  rule.SetRule(u"UPPER(TRIM("_s.repeated(depth / 2) + u"\" a b \""_s + u"))"_s.repeated(depth / 2));
  RuleResult result = RuleError;
  for (auto _ : state) {
    result = rule.Evaluate();
    benchmark::DoNotOptimize(rule.GetValue());
  }
  CheckDeepValue(state, result, rule.GetValue().ToText(), u"A B"_s);
  state.SetComplexityN(depth);
}

BENCHMARK(EvaluateDeepBrackets)
    ->RangeMultiplier(2)
    ->Range(1'000, 64'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(EvaluateDeepCalls)
    ->RangeMultiplier(2)
    ->Range(1'000, 64'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

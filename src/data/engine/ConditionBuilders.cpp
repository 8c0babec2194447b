/*
 * Builds the WHERE text of queries in the engine's expression dialect (InStr, StrComp, Trim,
 * DateValue), piece by piece. Each Add…Condition appends a test only when its value is set,
 * prefixed with a conjunction. That conjunction is shared state: SetConjunctionAnd,
 * SetConjunctionOr and ScopedConjunction change it for every later call. A non-empty conjunction
 * argument overrides it for one call. Text values first pass ConditionText, which spells out
 * search fields through NormalizeSearchText.
 */
#include "data/engine/ConditionBuilders.h"

#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/engine/SqlLiterals.h"
#include "platform/Platform.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString& Conjunction() {
  static QString conjunction = kConjunctionAnd;
  return conjunction;
}

// Operators of the codes 0 to 5; the text codes 6 to 9 have none.
constexpr std::array<QStringView, 6> kOperators = {u"=", u"<>", u"<", u"<=", u">", u">="};

bool IsOperatorCode(int16_t code) { return code >= 0 && code < int16_t(kOperators.size()); }

void ReportUnsupportedCode(const char* routine, int16_t code) {
  Platform::Instance().SystemMessageBox(u"Interner Fehler: Vergleichsart "_s +
                                            QString::number(code) + u" wird in Prozedur "_s +
                                            QLatin1StringView(routine) + u"() nicht unterstützt"_s,
                                        MB_OK);
}

// The operator of code, or a null text (after the report) when the code has none.
QString OperatorFor(const char* routine, int16_t code) {
  if (!IsOperatorCode(code)) {
    ReportUnsupportedCode(routine, code);
    return {};
  }
  return kOperators[size_t(code)].toString();
}

QString Effective(const QString& conjunction) {
  return conjunction.isEmpty() ? Conjunction() : conjunction;
}

// "(" + word tests joined by " OR " (any word) or " AND " (all words) + ")"; nothing at all is
// appended when the value has no word to test.
void AppendWordTests(QString& where, const QString& field, const QString& value, bool allWords,
                     const QString& conjunction) {
  const QStringList words = ConditionWords(value);
  if (words.isEmpty()) return;
  QStringList tests;
  for (const QString& word : words)
    tests << WordTest(field, word);
  where += conjunction + u'(' + tests.join(allWords ? u" AND "_s : u" OR "_s) + u')';
}

} // namespace

void SetConjunctionAnd() { Conjunction() = kConjunctionAnd; }

void SetConjunctionOr() { Conjunction() = kConjunctionOr; }

QString CurrentConjunction() { return Conjunction(); }

ScopedConjunction::ScopedConjunction(const QString& conjunction) : m_found(Conjunction()) {
  Conjunction() = conjunction;
}

ScopedConjunction::~ScopedConjunction() { Conjunction() = m_found; }

QString ConditionText(const QString& field, const QString& value) {
  QString v = value;
  Trimmed(v);
  // Only a field whose name contains "Search" has its value spelled out and its separators
  // blanked.
  if (field.contains(u"Search"_s)) v = NormalizeSearchText(v, {}, {});
  // An apostrophe would end the quoted literal the value is put in, so each becomes a blank:
  // "Rock'n'Roll" is written as "Rock n Roll".
  v.replace(u'\'', u' ');
  return v;
}

QStringList ConditionWords(const QString& text) {
  // The engine refuses an expression nested much deeper than kMaxCriterionWords tests, and a
  // typed field (100 characters) never holds more words.
  QStringList words;
  for (const QString& word : text.split(u' ')) {
    // Splitting on single blanks yields empty parts between doubled blanks. These, and words of
    // one or two letters, are skipped, so "an der  Ruhr" gives "der" and "Ruhr".
    if (word.size() < 3) continue;
    if (words.size() == kMaxCriterionWords) break;
    words << word;
  }
  return words;
}

QString WordTest(const QString& field, const QString& word) {
  return u"InStr(1,"_s + field + u",'"_s + word + u"',1)>0"_s;
}

QString ContainsTest(const QString& field, const QString& text) {
  return u"InStr(1,Trim("_s + field + u"),'"_s + text + u"',1)>0"_s;
}

void AddTextCondition(QString& where, const QString& field, const QString& value,
                      const QString& unsetValue, int16_t code, const QString& conjunction) {
  // A value equal to unsetValue means the criterion was left empty, and nothing is appended.
  if (value == unsetValue) return;
  const QString c = Effective(conjunction);
  const QString v = ConditionText(field, value);

  // Code 0 is equal and 1 unequal against the trimmed field; 6 is contains, 7 any word, 8 all
  // words, 9 starts with. Any other code, 2 to 5 included, is reported and appends nothing.
  switch (code) {
    case 0:
      where += c + u"StrComp(Trim("_s + field + u"),'"_s + v + u"',1)=0"_s;
      break;
    case 1:
      where += c + u"StrComp(Trim("_s + field + u"),'"_s + v + u"',1)<>0"_s;
      break;
    case 6:
      where += c + ContainsTest(field, v);
      break;
    case 7:
    case 8:
      AppendWordTests(where, field, v, code == 8, c);
      break;
    case 9:
      where += c + u"Left(Trim("_s + field + u"),"_s + QString::number(SqlLiterals::CharCount(v)) +
               u")='"_s + v + u"'"_s;
      break;
    default:
      ReportUnsupportedCode("AddTextCondition", code);
      break;
  }
}

void AddNumberCondition(QString& where, const QString& field, int32_t value, int32_t unsetValue,
                        int16_t code, const QString& conjunction) {
  if (value == unsetValue) return;
  const QString op = OperatorFor("AddNumberCondition", code);
  // With code 4 and value 5 on field Nr, this appends the conjunction and then "Nr>5".
  if (!op.isNull()) where += Effective(conjunction) + field + op + QString::number(value);
}

void AddDateCondition(QString& where, const QString& field, const OleDate& date, int16_t code,
                      const QString& conjunction) {
  if (!date.IsValid()) return;
  const QString op = OperatorFor("AddDateCondition", code);
  if (!op.isNull())
    where += Effective(conjunction) + u"DateValue("_s + field + u") "_s + op + u"DateValue('"_s +
             FormatDate(date) + u"')"_s;
}

void AddCurrencyCondition(QString& where, const QString& field, const Currency& amount,
                          int16_t code, const QString& conjunction) {
  if (!amount.IsValid()) return;
  const QString op = OperatorFor("AddCurrencyCondition", code);
  // The amount is compared as its raw integer, not as a formatted money text.
  if (!op.isNull()) where += Effective(conjunction) + field + op + QString::number(amount.raw());
}

void AddBoolCondition(QString& where, const QString& field, int16_t value, int16_t code) {
  // Only 0 and 1 count as set; any other value leaves the condition out. This builder always takes
  // the shared conjunction.
  if (value != 0 && value != 1) return;
  const QString op = OperatorFor("AddBoolCondition", code);
  if (!op.isNull()) where += Conjunction() + field + op + (value == 1 ? u"True"_s : u"False"_s);
}

QString NormalizeSearchText(const QString& text, const QString& extra, const QString& keep) {
  if (text.isEmpty()) return text;

  static const std::array<std::pair<QStringView, QStringView>, 10> kLetters = {{
      {u"ß", u"ss"},
      {u"äÄ", u"ae"},
      {u"öÖ", u"oe"},
      {u"üÜ", u"ue"},
      {u"Ññ", u"n"},
      {u"ÂâÁáÀà", u"a"},
      {u"ÊêÉéÈè", u"e"},
      {u"ÎîÍíÌì", u"i"},
      {u"ÔôÓóÒò", u"o"},
      {u"ÛûÚúÙù", u"u"},
  }};
  static const QString kSeparators = u"²³',;.:-_<>#+*~´`?\\=}])[({/&%$§!^°@|µ\""_s;

  QString spelled;
  spelled.reserve(text.size() + 8);
  for (const QChar ch : text) {
    // Each character is looked up in the letter groups and, on a match, replaced by the group's
    // spelling. An upper-case umlaut becomes the lower-case spelling, so "Fuß-Übergang" turns into
    // "Fuss-uebergang" before the blanking.
    const auto letter = std::find_if(kLetters.begin(), kLetters.end(),
                                     [ch](const auto& entry) { return entry.first.contains(ch); });
    if (letter != kLetters.end())
      spelled += letter->second;
    else
      spelled += ch;
  }
  // The separators apply to the spelled-out text, so extra may also blank out a spelled letter.
  const QString separators = extra + kSeparators;
  QString result;
  result.reserve(spelled.size());
  for (const QChar ch : spelled)
    result += separators.contains(ch) && !keep.contains(ch) ? QChar(u' ') : ch;
  return CollapseBlanks(result);
}

QString CollapseBlanks(QString& text) {
  QString collapsed;
  collapsed.reserve(text.size());
  for (const QChar ch : text) {
    // A blank is dropped at the start and after another blank, so "  a  b " collapses to "a b ",
    // and the chop below removes the last blank.
    if (ch == u' ' && (collapsed.isEmpty() || collapsed.back() == u' ')) continue;
    collapsed += ch;
  }
  if (!collapsed.isEmpty() && collapsed.back() == u' ') collapsed.chop(1);
  // The argument is changed in place, and its new value is also returned.
  text = collapsed;
  return text;
}

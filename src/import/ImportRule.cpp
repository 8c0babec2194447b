#include "import/ImportRule.h"

#include "common/CharClasses.h"
#include "common/Conversions.h"
#include "data/engine/CCrack.h"
#include "import/ArithmeticToken.h"
#include "import/BracketToken.h"
#include "import/ComparisonToken.h"
#include "import/FunctionToken.h"

#include <algorithm>

namespace {

constexpr int kMaxColumnDigits = 3;
constexpr int kMaxNumberDigits = 100;
// How far the answer of a token reaches: a function looks at up to seven tokens after it.
constexpr int kDependencyReach = 8;

// Names are ASCII; only ASCII letters are folded, so no other character can spell one.
QChar NameCharacterUpper(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; }

// The longest name the tokenizer can match: a name read further can never become one.
constexpr size_t kLongestName = [] {
  size_t longest = 0;
  for (int i = 0; i < NoFunction; ++i)
    longest = std::max(longest, FunctionNames[i].size());
  return longest;
}();

// The index of the name in FunctionNames (entries 0 to 30), or -1.
int FindFunctionName(const QString& name) {
  for (int i = 0; i < NoFunction; ++i) {
    const std::string_view entry = FunctionNames[i];
    if (name == QLatin1String(entry.data(), static_cast<qsizetype>(entry.size()))) return i;
  }
  return -1;
}

bool IsTwoCharacterOperator(const QString& name) {
  return name == u"<=" || name == u">=" || name == u"<>";
}

void DestroyTokenList(RuleToken* head) {
  while (head) {
    RuleToken* const next = head->Next();
    delete head;
    head = next;
  }
}

} // namespace

ImportRule::ImportRule() = default;

ImportRule::~ImportRule() { Clear(); }

void ImportRule::Clear() {
  DestroyTokenList(m_live);
  DestroyTokenList(m_spent);
  m_live = m_tail = m_spent = nullptr;
}

void ImportRule::StartLists() {
  Clear();
  m_live = new RuleToken(RuleToken::Null, NoFunction);
  m_tail = new RuleToken(RuleToken::Null, NoFunction);
  m_live->InsertBefore(m_tail);
  m_spent = new RuleToken(RuleToken::Null, NoFunction);
}

void ImportRule::Append(std::unique_ptr<RuleToken> token) {
  if (!m_live) StartLists();
  token.release()->InsertBefore(m_tail);
}

RuleResult ImportRule::Evaluate() {
  m_steps = 0;
  StartLists();
  if (const std::optional<RuleResult> early = Tokenize()) return *early;
  return Reduce();
}

std::optional<RuleResult> ImportRule::Tokenize() {
  const QString& text = m_rule;
  const qsizetype size = text.size();
  // The characters read so far of a name not yet recognised; blanks inside it are dropped.
  QString pending;
  qsizetype i = 0;
  while (i < size) {
    ++m_steps;
    const QChar c = text[i];
    if (c == u' ') {
      ++i;
      continue;
    }
    const bool special =
        c == u'"' || c == u'(' || c == u')' || c == u',' || c == u'X' || c == u'x' || IsDigit(c);
    if (special && !pending.isEmpty()) return RuleError;
    if (c == u'"') {
      const qsizetype close = text.indexOf(u'"', i + 1);
      if (close < 0) return RuleError;
      Append(RuleToken::MakeText(text.mid(i + 1, close - i - 1)));
      i = close + 1;
    } else if (c == u'(') {
      Append(std::make_unique<BracketToken>());
      ++i;
    } else if (c == u')' || c == u',') {
      Append(std::make_unique<RuleToken>(c == u')' ? RuleToken::RightBracket : RuleToken::Comma,
                                         NoFunction));
      ++i;
    } else if (c == u'X' || c == u'x') {
      qsizetype digits = 0;
      while (digits < kMaxColumnDigits && i + 1 + digits < size && IsDigit(text[i + 1 + digits]))
        ++digits;
      if (digits == 0) return RuleError;
      const int index = text.mid(i + 1, digits).toInt();
      i += 1 + digits;
      if (const std::optional<RuleResult> early = AppendColumn(index)) return early;
    } else if (IsDigit(c)) {
      qsizetype digits = 0;
      while (digits < kMaxNumberDigits && i + digits < size && IsDigit(text[i + digits]))
        ++digits;
      Append(RuleToken::MakeNumber(StrToLong(text.mid(i, digits))));
      i += digits;
    } else {
      pending += NameCharacterUpper(c);
      // Nothing ends a name but its last letter, so one longer than every name stays unknown.
      if (static_cast<size_t>(pending.size()) > kLongestName) return RuleError;
      // "<=", ">=" and "<>" are read as one name; with a blank between they are two.
      if (pending.size() == 1 && i + 1 < size &&
          IsTwoCharacterOperator(pending + NameCharacterUpper(text[i + 1]))) {
        pending += text[i + 1];
        ++i;
      }
      ++i;
      const int name = FindFunctionName(pending);
      if (name >= 0) {
        pending.clear();
        if (const std::optional<RuleResult> early = AppendName(name)) return early;
      }
    }
  }
  // A name left unfinished at the end.
  if (!pending.isEmpty()) return RuleError;
  return std::nullopt;
}

std::optional<RuleResult> ImportRule::AppendColumn(int index) {
  if (!m_columns || index >= m_columnCount) return RuleError;
  const DbValue& value = m_columns[index];
  std::unique_ptr<RuleToken> token;
  switch (value.Type()) {
    case DbType::Short:
    case DbType::Long:
    case DbType::Single:
    case DbType::Double:
    case DbType::Byte:
      token = RuleToken::MakeNumber(CCrack::VariantToLong(value));
      break;
    case DbType::Bool:
      token = RuleToken::MakeNumber(CCrack::boolVARIANT(value), true);
      break;
    case DbType::Text:
      token = RuleToken::MakeText(CCrack::VariantText(value, false));
      break;
    case DbType::Currency:
      token = RuleToken::MakeAmount(value.ToCurrency());
      break;
    case DbType::Date: {
      const OleDate date = value.ToDate();
      // The zero date is how the sources store "no date".
      if (date.value() == 0.0) return RuleNull;
      token = RuleToken::MakeDate(date);
      break;
    }
    default:
      // No value: the reference drops out of the rule.
      return std::nullopt;
  }
  token->SetSourceColumn(static_cast<int16_t>(index));
  Append(std::move(token));
  return std::nullopt;
}

std::optional<RuleResult> ImportRule::AppendName(int functionIndex) {
  if (functionIndex == FnAssign) return RuleError;
  if (functionIndex == NameJa || functionIndex == NameNein)
    Append(RuleToken::MakeNumber(functionIndex == NameJa ? 1 : 0, true));
  else if (functionIndex < FnAssign)
    Append(FunctionToken::Make(functionIndex));
  else if (functionIndex <= OpDivide)
    Append(std::make_unique<ArithmeticToken>(functionIndex));
  else
    Append(std::make_unique<ComparisonToken>(functionIndex));
  return std::nullopt;
}

RuleResult ImportRule::Reduce() {
  if (!m_live) return RuleNull;
  RuleRewrites rewrites{m_spent};
  while (rewrites.spentTail->Next())
    rewrites.spentTail = rewrites.spentTail->Next();

  // Every rewrite is done by the leftmost token that applies, as if each pass began at the head.
  // A token's answer depends only on the two tokens before it and the seven after it, so after a
  // rewrite the tokens further left still do not apply and the next pass may begin near the
  // rewrite: long rules then reduce in linear time.
  RuleToken* token = m_live;
  while (token) {
    ++m_steps;
    RuleToken* const before = token->Previous();
    RuleToken* const untouched = before ? before->Previous() : nullptr; // never part of a rewrite
    const RuleToken::Answer answer = token->Evaluate(rewrites);
    if (answer == RuleToken::Failed) {
      m_steps += rewrites.copiedCharacters;
      return RuleError;
    }
    if (answer == RuleToken::ReducedAndUnlinked) delete token;
    if (answer == RuleToken::Reduced || answer == RuleToken::ReducedAndUnlinked) {
      token = untouched ? untouched : m_live;
      for (int back = 0; back < kDependencyReach && token != m_live; ++back)
        token = token->Previous();
    } else {
      token = token->Next();
    }
  }

  m_steps += rewrites.copiedCharacters;

  const RuleToken* first = m_live->Next();
  switch (first->GetKind()) {
    case RuleToken::Num:
      return first->IsBoolean() ? RuleBool : RuleNum;
    case RuleToken::Str:
      return RuleStr;
    case RuleToken::Date:
      return RuleDate;
    case RuleToken::CurY:
      return RuleCurY;
    default:
      return first == m_tail ? RuleNull : RuleError;
  }
}

DbValue ImportRule::GetValue() const {
  if (!m_live) return DbValue::Empty();
  const RuleToken* first = m_live->Next();
  switch (first->GetKind()) {
    case RuleToken::Num:
      if (first->IsBoolean()) return DbValue(first->Number() != 0);
      return DbValue(first->Number());
    case RuleToken::Str:
      return DbValue(first->Text());
    case RuleToken::Date:
      return DbValue(first->DateValue());
    case RuleToken::CurY:
      return DbValue(first->Amount());
    default:
      return DbValue::Empty();
  }
}

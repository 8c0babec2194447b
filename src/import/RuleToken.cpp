/*
 * Builds rule tokens and relinks a rule's doubly linked token list as reductions rewrite it. The
 * link methods splice single tokens in and out, and ReplaceSpan, called by rewriting tokens, swaps
 * a span for its result and sends each token of the span either to deletion or to the spent list.
 */
#include "import/RuleToken.h"

RuleToken::RuleToken(Kind kind, int functionIndex) : m_kind(kind), m_function(functionIndex) {}

RuleToken::~RuleToken() = default;

std::unique_ptr<RuleToken> RuleToken::MakeNumber(int32_t number, bool isBoolean) {
  auto token = std::make_unique<RuleToken>(Num, NoFunction);
  token->m_number = number;
  token->m_boolean = isBoolean;
  return token;
}

std::unique_ptr<RuleToken> RuleToken::MakeText(const QString& text) {
  auto token = std::make_unique<RuleToken>(Str, NoFunction);
  token->m_text = text;
  return token;
}

std::unique_ptr<RuleToken> RuleToken::MakeDate(const OleDate& date) {
  auto token = std::make_unique<RuleToken>(Date, NoFunction);
  token->m_date = date;
  return token;
}

std::unique_ptr<RuleToken> RuleToken::MakeAmount(const Currency& amount) {
  auto token = std::make_unique<RuleToken>(CurY, NoFunction);
  token->m_amount = amount;
  return token;
}

RuleToken::Answer RuleToken::Evaluate(RuleRewrites& /*rewrites*/) { return NeverApplies; }

// Only the links of this token and its two neighbours change; next must not be null.
void RuleToken::InsertBefore(RuleToken* next) {
  m_next = next;
  m_previous = next->m_previous;
  if (m_previous) m_previous->m_next = this;
  next->m_previous = this;
}

void RuleToken::Unlink() {
  if (m_previous) m_previous->m_next = m_next;
  if (m_next) m_next->m_previous = m_previous;
  m_previous = nullptr;
  m_next = nullptr;
}

void RuleToken::MoveBehind(RuleToken*& spentTail) {
  Unlink();
  m_previous = spentTail;
  spentTail->m_next = this;
  spentTail = this;
}

void RuleToken::ReplaceSpan(RuleToken* first, RuleToken* last, std::unique_ptr<RuleToken> result,
                            RuleToken*& spentTail) {
  // Taken before the loop because unlinking last clears its link; it must not be null, as the
  // result goes in front of it.
  RuleToken* const after = last->m_next;
  RuleToken* token = first;
  for (bool more = true; more;) {
    // Decided before the token is handled, so last is still disposed of and the loop stops right
    // behind it.
    more = token != last;
    RuleToken* const next = token->m_next;
    const bool punctuation =
        token->m_kind == LeftBracket || token->m_kind == RightBracket || token->m_kind == Comma;
    // token != this keeps the calling token, even a left bracket inside its own span, from
    // deleting itself.
    if (token != this && (punctuation || (token->IsValue() && token->m_madeByReduction))) {
      token->Unlink();
      delete token;
    } else {
      token->MoveBehind(spentTail);
    }
    token = next;
  }
  result->m_madeByReduction = true;
  result->m_sourceColumn = -1;
  result.release()->InsertBefore(after);
}

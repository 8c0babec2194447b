/*
 * Evaluates a comparison once the tokens on either side are of the same comparable kind and no
 * operation borders them. The three tokens are then replaced by a truth value of 1 or 0.
 */
#include "import/ComparisonToken.h"

int64_t ComparisonToken::Key(const RuleToken& value) {
  switch (value.GetKind()) {
    case Date: {
      const OleDate& date = value.DateValue();
      // Month times 100 and the day stay below 100 each, so the keys order the way the dates do.
      return int64_t{date.GetYear()} * 10000 + date.GetMonth() * 100 + date.GetDay();
    }
    case CurY:
      // 64 bits, so that amounts beyond the 32-bit range of hundredths still compare correctly.
      return value.Amount().raw() / 100;
    default:
      return value.Number();
  }
}

RuleToken::Answer ComparisonToken::Evaluate(RuleRewrites& rewrites) {
  RuleToken* const left = Previous();
  RuleToken* const right = Next();
  const Kind kind = left->GetKind();
  if (kind != right->GetKind() || (kind != Num && kind != CurY && kind != Date)) return NotApplied;
  // Waiting here keeps a < b + 1 from comparing a with b alone.
  if (left->Previous()->IsOperation() || right->Next()->IsOperation()) return NotApplied;
  const int64_t a = Key(*left);
  const int64_t b = Key(*right);
  bool holds = false;
  switch (FunctionIndex()) {
    case OpEqual:
      holds = a == b;
      break;
    case OpLess:
      holds = a < b;
      break;
    case OpGreater:
      holds = a > b;
      break;
    case OpLessEqual:
      holds = a <= b;
      break;
    case OpGreaterEqual:
      holds = a >= b;
      break;
    default:
      // Any other index tests inequality.
      holds = a != b;
      break;
  }
  ReplaceSpan(left, right, MakeNumber(holds ? 1 : 0, true), rewrites.spentTail);
  return Reduced;
}

#include "import/ArithmeticToken.h"

#include <limits>

namespace {

// 32-bit two's complement of a wider result.
int32_t WrapToInt32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

bool IsProductOperator(const RuleToken* token) {
  return token && (token->FunctionIndex() == OpTimes || token->FunctionIndex() == OpDivide);
}

std::unique_ptr<RuleToken> AmountOrArithmeticFault(const Currency& amount, bool& fault) {
  if (amount.GetStatus() == Currency::Invalid) {
    fault = true;
    return nullptr;
  }
  return RuleToken::MakeAmount(amount);
}

// The two texts one after the other, written into the buffer of the longer one: in a chain of
// "+", however its brackets group it, a character is then copied a few times at most instead of
// once for every "+" that follows it.
std::unique_ptr<RuleToken> JoinedTexts(RuleToken& left, RuleToken& right, int64_t& copied) {
  QString text;
  if (left.Text().size() >= right.Text().size()) {
    text = left.TakeText();
    copied += right.Text().size();
    text += right.Text();
  } else {
    text = right.TakeText();
    copied += left.Text().size();
    text.prepend(left.Text());
  }
  return RuleToken::MakeText(text);
}

} // namespace

bool ArithmeticToken::WaitsForProduct(const RuleToken& left, const RuleToken& right) const {
  if (FunctionIndex() != OpPlus && FunctionIndex() != OpMinus) return false;
  return IsProductOperator(left.Previous()) || IsProductOperator(right.Next());
}

std::unique_ptr<RuleToken> ArithmeticToken::Combine(const RuleToken& left, const RuleToken& right,
                                                    bool& fault) const {
  const bool numbers = left.GetKind() == Num && right.GetKind() == Num;
  const bool amounts = left.GetKind() == CurY && right.GetKind() == CurY;
  const int64_t a = left.Number();
  const int64_t b = right.Number();
  switch (FunctionIndex()) {
    case OpPlus:
      if (numbers) return MakeNumber(WrapToInt32(a + b));
      if (amounts) return AmountOrArithmeticFault(left.Amount() + right.Amount(), fault);
      return nullptr;
    case OpMinus:
      if (numbers) return MakeNumber(WrapToInt32(a - b));
      if (amounts) return AmountOrArithmeticFault(left.Amount() - right.Amount(), fault);
      return nullptr;
    case OpTimes:
      if (numbers) return MakeNumber(WrapToInt32(a * b));
      if (left.GetKind() == CurY && right.GetKind() == Num)
        return AmountOrArithmeticFault(left.Amount() * b, fault);
      if (left.GetKind() == Num && right.GetKind() == CurY)
        return AmountOrArithmeticFault(right.Amount() * a, fault);
      return nullptr;
    case OpDivide:
      if (!(numbers || (left.GetKind() == CurY && right.GetKind() == Num))) return nullptr;
      // A quotient that does not exist makes the whole rule fail; skipping the operator would
      // quietly give the first operand as the rule's value.
      if (b == 0 || (numbers && a == std::numeric_limits<int32_t>::min() && b == -1)) {
        fault = true;
        return nullptr;
      }
      if (numbers) return MakeNumber(static_cast<int32_t>(a / b));
      return AmountOrArithmeticFault(left.Amount() / b, fault);
    default:
      return nullptr;
  }
}

RuleToken::Answer ArithmeticToken::Evaluate(RuleRewrites& rewrites) {
  RuleToken* const left = Previous();
  RuleToken* const right = Next();
  if (FunctionIndex() == OpPlus && left->GetKind() == Str && right->GetKind() == Str) {
    ReplaceSpan(left, right, JoinedTexts(*left, *right, rewrites.copiedCharacters),
                rewrites.spentTail);
    return Reduced;
  }
  const bool pair =
      (left->GetKind() == Num || left->GetKind() == CurY) && left->GetKind() == right->GetKind();
  // A waiting pair does not fall back to the unary minus either.
  if (pair && WaitsForProduct(*left, *right)) return NotApplied;
  bool fault = false;
  std::unique_ptr<RuleToken> result = Combine(*left, *right, fault);
  if (fault) return Failed;
  if (result) {
    ReplaceSpan(left, right, std::move(result), rewrites.spentTail);
    return Reduced;
  }
  if (FunctionIndex() == OpMinus) return NegateNext();
  return NotApplied;
}

RuleToken::Answer ArithmeticToken::NegateNext() {
  RuleToken* const right = Next();
  if (right->GetKind() == Num) {
    right->SetNumber(WrapToInt32(-static_cast<int64_t>(right->Number())));
  } else if (right->GetKind() == CurY) {
    const Currency negated = right->Amount() * int64_t{-1};
    if (negated.GetStatus() == Currency::Invalid) return Failed;
    right->SetAmount(negated);
  } else {
    return NotApplied;
  }
  Unlink();
  return ReducedAndUnlinked;
}

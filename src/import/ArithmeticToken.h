#pragma once

#include "import/RuleToken.h"

// The operators "+", "-", "*" and "/" on the token before and the token after them. Numbers wrap
// as 32-bit two's complement; amounts use the currency arithmetic. "*" and "/" apply as soon as
// their operands fit; "+" and "-" wait while a "*" or "/" touches their operands. A "-" without a
// fitting pair negates the value after it.
class ArithmeticToken : public RuleToken {
public:
  // OpPlus, OpMinus, OpTimes or OpDivide.
  explicit ArithmeticToken(int functionIndex) : RuleToken(Func, functionIndex) {}

  Answer Evaluate(RuleRewrites& rewrites) override;

private:
  // The result of left op right, or nullptr when the pair does not fit. fault is set when the
  // operation cannot give a value (division by zero, overflow).
  std::unique_ptr<RuleToken> Combine(const RuleToken& left, const RuleToken& right,
                                     bool& fault) const;
  // A "+" or "-" on numbers or amounts waits while a "*" or "/" stands beside its operands.
  bool WaitsForProduct(const RuleToken& left, const RuleToken& right) const;
  Answer NegateNext();
};

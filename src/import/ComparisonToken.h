#pragma once

#include "import/RuleToken.h"

// The comparisons "=", "<", ">", "<=", ">=" and "<>" of two numbers, two amounts or two dates,
// giving a truth value. A comparison waits while any function or operator stands beside its
// operands, so both sides are reduced first.
class ComparisonToken : public RuleToken {
public:
  // OpEqual ... OpNotEqual.
  explicit ComparisonToken(int functionIndex) : RuleToken(Func, functionIndex) {}

  Answer Evaluate(RuleRewrites& rewrites) override;

  // The key a value is compared by: the number; a date's yyyymmdd (the time of day does not
  // count); an amount's whole hundredths, truncated toward zero.
  static int64_t Key(const RuleToken& value);
};

#pragma once

#include "import/FunctionToken.h"

// TRIM, UPPER, LOWER, LEFT, RIGHT, MID, LEN, INSTR, FINDONEOF and CMPSTR. Positions and lengths
// count characters from 0; out-of-range positions and counts are limited to the text.
class TextFunctionToken : public FunctionToken {
public:
  explicit TextFunctionToken(int functionIndex) : FunctionToken(functionIndex) {}

protected:
  std::unique_ptr<RuleToken> Compute(const Arguments& arguments) const override;
};

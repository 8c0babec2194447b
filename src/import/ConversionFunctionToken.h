#pragma once

#include "import/FunctionToken.h"

// STR, NUM, DATE, CUR, BOOL, YEAR, MONTH and DAY: conversions between the value kinds. Numbers
// and amounts meet in hundredths: CUR(1234) is 12,34 and NUM of it 1234 again.
class ConversionFunctionToken : public FunctionToken {
public:
  explicit ConversionFunctionToken(int functionIndex) : FunctionToken(functionIndex) {}

  static bool Handles(int functionIndex) {
    return functionIndex >= FnStr && functionIndex <= FnDay;
  }

protected:
  std::unique_ptr<RuleToken> Compute(const Arguments& arguments) const override;
};

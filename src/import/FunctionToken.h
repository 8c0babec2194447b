#pragma once

#include "import/RuleToken.h"

#include <array>

// A function call: the name, "(", the arguments separated by ",", ")". The call applies once
// every argument is a single value token and the function has a form for their kinds; the result
// then takes the place of the whole call. Subclasses compute the result.
class FunctionToken : public RuleToken {
public:
  static constexpr int kMaxArguments = 3;
  using Arguments = std::array<const RuleToken*, kMaxArguments>;

  // A new token for function index 0 (TRIM) to 17 (CMPSTR).
  static std::unique_ptr<FunctionToken> Make(int functionIndex);

  Answer Evaluate(RuleRewrites& rewrites) override;

  // The number of arguments the function takes.
  static int Arity(int functionIndex);

protected:
  explicit FunctionToken(int functionIndex) : RuleToken(Func, functionIndex) {}

  // The result for the arguments (a Num with the boolean flag counts as a Num), or nullptr when
  // the function has no form for them.
  virtual std::unique_ptr<RuleToken> Compute(const Arguments& arguments) const = 0;
};

#pragma once

#include "import/RuleToken.h"

// The left bracket: "(" V ")" becomes V once V is a single token of any kind. An empty pair never
// reduces.
class BracketToken : public RuleToken {
public:
  BracketToken() : RuleToken(LeftBracket, NoFunction) {}

  Answer Evaluate(RuleRewrites& rewrites) override;
};

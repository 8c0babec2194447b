/*
 * Builds function tokens and applies a call. Make picks the subclass by index, Arity tells
 * Evaluate how many arguments to collect, and Evaluate checks the bracketed argument list before
 * the subclass's Compute result replaces the whole call.
 */
#include "import/FunctionToken.h"

#include "import/ConversionFunctionToken.h"
#include "import/TextFunctionToken.h"

std::unique_ptr<FunctionToken> FunctionToken::Make(int functionIndex) {
  // Indices that ConversionFunctionToken handles get that class; every other index becomes a
  // TextFunctionToken.
  if (ConversionFunctionToken::Handles(functionIndex))
    return std::make_unique<ConversionFunctionToken>(functionIndex);
  return std::make_unique<TextFunctionToken>(functionIndex);
}

int FunctionToken::Arity(int functionIndex) {
  switch (functionIndex) {
    case FnLeft:
    case FnRight:
    case FnInStr:
    case FnFindOneOf:
    case FnCmpStr:
      return 2;
    case FnMid:
      return 3;
    default:
      return 1;
  }
}

RuleToken::Answer FunctionToken::Evaluate(RuleRewrites& rewrites) {
  RuleToken* token = Next();
  if (token->GetKind() != LeftBracket) return NotApplied;
  Arguments arguments{};
  const int arity = Arity(FunctionIndex());
  // For MID the tokens read are "(", a, ",", b, ",", c; the closing ")" is checked after the loop.
  for (int i = 0; i < arity; ++i) {
    token = token->Next();
    if (i > 0) {
      if (token->GetKind() != Comma) return NotApplied;
      token = token->Next();
    }
    if (!token->IsValue()) return NotApplied;
    arguments[i] = token;
  }
  token = token->Next();
  if (token->GetKind() != RightBracket) return NotApplied;
  std::unique_ptr<RuleToken> result = Compute(arguments);
  if (!result) return NotApplied;
  // Characters of a text result are counted towards the rule's step total.
  if (result->GetKind() == Str) rewrites.copiedCharacters += result->Text().size();
  ReplaceSpan(this, token, std::move(result), rewrites.spentTail);
  return Reduced;
}

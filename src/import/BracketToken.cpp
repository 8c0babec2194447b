/*
 * Removes a bracket pair once a single token stands between the brackets.
 */
#include "import/BracketToken.h"

RuleToken::Answer BracketToken::Evaluate(RuleRewrites& /*rewrites*/) {
  RuleToken* const inner = Next();
  if (inner->GetKind() == RightBracket) return NotApplied;
  RuleToken* const close = inner->Next();
  if (!close || close->GetKind() != RightBracket) return NotApplied;
  // The right bracket is unlinked and freed here; this left bracket only unlinks itself, which
  // ReducedAndUnlinked reports.
  close->Unlink();
  delete close;
  Unlink();
  return ReducedAndUnlinked;
}

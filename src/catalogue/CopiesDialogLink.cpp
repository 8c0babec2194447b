/*
 * Keeps the one new-copies hook in a function-local static. RunNewCopies calls it, or returns
 * nothing while it is empty.
 */
#include "catalogue/CopiesDialogLink.h"

namespace {

CopiesDialogLink::NewCopies& NewCopiesHook() {
  static CopiesDialogLink::NewCopies hook;
  return hook;
}

} // namespace

void CopiesDialogLink::InstallNewCopies(NewCopies hook) { NewCopiesHook() = std::move(hook); }

std::optional<int> CopiesDialogLink::RunNewCopies(VMDialog& owner) {
  if (!NewCopiesHook()) return std::nullopt;
  return NewCopiesHook()(owner);
}

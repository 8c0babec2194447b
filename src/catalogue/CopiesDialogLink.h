#pragma once

#include <functional>
#include <optional>

class VMDialog;

// The copies dialog (VMCopiesDlg) as the duplicate-title dialog opens it for the existing title
// the operator chose: in new-copy mode, over all copies of the title (empty copy condition), with
// the reprint choice of the card sets offered. It runs modally over owner and borrows owner's
// Books object, which stands on the title. The copies dialog installs it; until then nothing runs.
class CopiesDialogLink {
public:
  // Returns what the copies dialog ended with.
  using NewCopies = std::function<int(VMDialog& owner)>;

  // An empty hook removes the dialog again.
  static void InstallNewCopies(NewCopies hook);
  // Nothing when no dialog is installed.
  static std::optional<int> RunNewCopies(VMDialog& owner);
};

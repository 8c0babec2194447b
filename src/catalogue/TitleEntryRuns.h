#pragma once

#include <cstdint>

class VMDialog;

// The two ways a dialog runs the title form (VMTitleDlg) on its Books object: the series of new
// titles and the edit of one title. The form never stores; these runs store the confirmed title
// with its keywords and queue or renew its catalogue cards and labels (the caller's print
// orders), only after the store succeeded. A title record is never left in add or edit mode. The
// caller is hidden while they run.
class TitleEntryRuns {
public:
  // New titles one after another until the operator cancels the form or a store fails (the
  // engine's message has then been shown). Each stored title is followed by the copies dialog
  // for its new copies. The BookID of the last title stored, -1 for none.
  static int32_t EnterNewTitles(VMDialog& caller);

  // The title's edit: the form's result (1, 2 or 580; 2 also when the title is gone or a write
  // failed).
  static int EditTitle(VMDialog& caller, int32_t bookId);
};

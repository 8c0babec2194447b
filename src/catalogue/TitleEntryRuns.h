#pragma once

#include <QString>

#include <cstdint>

class VMDialog;

// The two ways a dialog runs the title form (VMTitleDlg) on its Books object: the series of new
// titles and the edit of one title. The form never stores; these runs store the confirmed title
// with its keywords and queue or renew its catalogue cards and labels (the caller's print
// orders), only after the store succeeded. A title record is never left in add or edit mode. The
// caller is hidden while they run. The copies dialog (VMCopiesDlg) and the form take turns for one
// title as the operator asks for the other with "&Titeldaten.." or "&Exemplardaten..".
class TitleEntryRuns {
public:
  // The dialog a title's turns start with.
  enum class Start { Title, Copies };

  // New titles one after another until the operator cancels the form or a store fails (the
  // engine's message has then been shown). Each stored title is followed by its turns, starting
  // with the copies dialog for its new copies. The BookID of the last title stored, -1 for none.
  static int32_t EnterNewTitles(VMDialog& caller);

  // The form (edit mode) and the copies dialog in turn, from start, until one of them ends with
  // OK or cancel. copyCondition selects the copies the copies dialog shows as found.
  static void EditTitleAndCopies(VMDialog& caller, int32_t bookId, Start start, bool newTitle,
                                 const QString& copyCondition);

  // One run of the copies dialog over the title: for a new title in new-copy mode without the
  // catalogue-card reprint. Its result; -1 when the title is gone.
  static int EditCopies(VMDialog& caller, int32_t bookId, bool newTitle,
                        const QString& copyCondition);

  // The title's edit: the form's result (1, 2 or 580; 2 also when the title is gone or a write
  // failed).
  static int EditTitle(VMDialog& caller, int32_t bookId);
};

/*
 * Shows the duplicate title dialog modally and hands back its result and the chosen BookID.
 */
#include "import/DuplicateTitleQuestion.h"

#include "import/VMDuplicateTitleDlg.h"

int AskDuplicateTitle(Books& candidates, TableBase& sourceTitle, int32_t& chosenBookId,
                      QWidget* parent) {
  VMDuplicateTitleDlg dialog(&candidates, &sourceTitle, parent);
  const int result = dialog.DoModal();
  chosenBookId = dialog.ChosenBookID();
  return result;
}

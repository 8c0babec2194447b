#include "import/DuplicateTitleQuestion.h"

#if __has_include("import/VMDuplicateTitleDlg.h")
#include "import/VMDuplicateTitleDlg.h"

int AskDuplicateTitle(Books& candidates, TableBase& sourceTitle, int32_t& chosenBookId,
                      QWidget* parent) {
  VMDuplicateTitleDlg dialog(&candidates, &sourceTitle, parent);
  const int result = dialog.DoModal();
  chosenBookId = dialog.ChosenBookID();
  return result;
}
#else
int AskDuplicateTitle(Books&, TableBase&, int32_t&, QWidget*) { return 1; }
#endif

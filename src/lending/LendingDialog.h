#pragma once

#include "lending/LendingTables.h"
#include "ui/VMDialog.h"

#include <cstdint>

// The base of the lending dialogs: the desk, group lending and the loans overview. It names the
// controls all their templates share under the same ids, opens their table objects, turns the
// list fields button every lending dialog has into a call of its handler, and ends each dialog
// with the list columns the operator has set. A dialog handles its own commands before it passes
// the rest here; the desk and group lending share more through LoanActionsDialog.
class LendingDialog : public VMDialog {
  Q_OBJECT

public:
  // The borrower information (group lending and the loans overview; the desk's action mode of
  // that name carries its id) and the lists' columns.
  static constexpr int kBorrowerInfoButton = 409;
  static constexpr int kListFieldsButton = 455;

protected:
  using VMDialog::VMDialog;

  bool OnCommand(int id) override;
  // The way back to the public search.
  void OnCancel() override;
  // Saves the list columns and ends the dialog with the next staff dialog's id. Every lending
  // dialog ends here but for one way: the desk's scanned command 4 goes back to the public search
  // with the columns as they were stored (VMLendDlg::OnCommandNumber).
  void EndLending(int next);

  // Opens the dialog's table objects of the bundle; the desk and group lending (desk) also need
  // the groups' participants and the locations (a quick-captured copy is noticed by its location).
  void OpenTables(bool desk);
  // The table objects opened, as the bundle the dialog's parts take.
  LendingTables Tables() const;

  virtual void OnListFields() = 0;
};

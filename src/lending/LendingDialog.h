#pragma once

#include "ui/VMDialog.h"

#include <cstdint>

// The base of the lending dialogs: the desk, group lending and the loans overview. It names the
// controls their templates share under the same ids and turns the commands of the shared buttons
// into calls of the handlers below; a dialog overrides the handlers of the buttons it has and
// handles its own commands before it passes the rest here. Every lending dialog ends through
// EndLending, which keeps the list columns the operator has set.
class LendingDialog : public VMDialog {
  Q_OBJECT

public:
  // The returns list and its heading (the desk and group lending).
  static constexpr int kReturnsList = 130;
  static constexpr int kReturnsHeading = 718;
  // The action buttons; the desk's action modes carry their ids.
  static constexpr int kLendButton = 153;
  static constexpr int kExtendButton = 154;
  static constexpr int kTakeBackButton = 155;
  static constexpr int kBorrowerInfoButton = 409;
  // The lists' columns, the returns date and the receipts of the two lists.
  static constexpr int kListFieldsButton = 455;
  static constexpr int kReturnsSinceButton = 457;
  static constexpr int kLoanReceiptButton = 132;
  static constexpr int kReturnReceiptButton = 717;
  // The buttons that end the dialog for another staff dialog.
  static constexpr int kSystemAdminButton = 120;
  static constexpr int kGroupLendingButton = 261;
  static constexpr int kSingleLendingButton = 415;

protected:
  using VMDialog::VMDialog;

  bool OnCommand(int id) override;
  // The way back to the public search.
  void OnCancel() override;
  // Saves the list columns and ends the dialog with the next staff dialog's id.
  void EndLending(int next);

  // Every lending dialog has the list fields button.
  virtual void OnListFields() = 0;
  // The buttons only some lending dialogs have: a dialog without the button never gets the call.
  virtual void OnLend() {}
  virtual void OnExtend() {}
  virtual void OnReturn() {}
  virtual void OnBorrowerInfo() {}
  virtual void OnReturnsSince() {}
  // The return receipt (of the returns list), else the loan receipt (of the loans list).
  virtual void PrintReceipt(bool /*returnReceipt*/) {}
};

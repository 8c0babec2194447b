#pragma once

#include "lending/LendingDialog.h"

// The lending dialogs that lend and take back: the desk and group lending. Their templates share
// the returns list with its heading and the buttons below; each button's command calls the
// handler of that name, which each of these dialogs must have, and the buttons that lead to other
// staff dialogs end the dialog for them.
class LoanActionsDialog : public LendingDialog {
  Q_OBJECT

public:
  static constexpr int kReturnsList = 130;
  static constexpr int kReturnsHeading = 718;
  // The action buttons; the desk's action modes carry their ids.
  static constexpr int kLendButton = 153;
  static constexpr int kExtendButton = 154;
  static constexpr int kTakeBackButton = 155;
  // The returns date and the receipts of the two lists.
  static constexpr int kReturnsSinceButton = 457;
  static constexpr int kLoanReceiptButton = 132;
  static constexpr int kReturnReceiptButton = 717;
  // The buttons that end the dialog for another staff dialog.
  static constexpr int kSystemAdminButton = 120;
  static constexpr int kGroupLendingButton = 261;
  static constexpr int kSingleLendingButton = 415;

protected:
  using LendingDialog::LendingDialog;

  bool OnCommand(int id) override;

  virtual void OnLend() = 0;
  virtual void OnExtend() = 0;
  virtual void OnReturn() = 0;
  virtual void OnReturnsSince() = 0;
  // The return receipt (of the returns list), else the loan receipt (of the loans list).
  virtual void PrintReceipt(bool returnReceipt) = 0;
};

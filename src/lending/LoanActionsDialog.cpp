/*
 * Sends each lend-and-return button to its handler and each button for another staff dialog to
 * EndLending with that dialog's id. Any other command goes on to LendingDialog.
 */
#include "lending/LoanActionsDialog.h"

#include "catalogue/StaffDialogs.h"

bool LoanActionsDialog::OnCommand(int id) {
  switch (id) {
    case kLendButton:
      OnLend();
      return true;
    case kExtendButton:
      OnExtend();
      return true;
    case kTakeBackButton:
      OnReturn();
      return true;
    case kReturnsSinceButton:
      OnReturnsSince();
      return true;
    case kLoanReceiptButton:
    case kReturnReceiptButton:
      // Both receipts share one handler, told apart by the id.
      PrintReceipt(id == kReturnReceiptButton);
      return true;
    case kSystemAdminButton:
      EndLending(StaffDialogs::kSystemAdmin);
      return true;
    case kGroupLendingButton:
      EndLending(StaffDialogs::kGroupLending);
      return true;
    case kSingleLendingButton:
      EndLending(StaffDialogs::kSingleLending);
      return true;
    default:
      return LendingDialog::OnCommand(id);
  }
}

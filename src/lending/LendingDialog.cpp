#include "lending/LendingDialog.h"

#include "catalogue/StaffDialogs.h"

bool LendingDialog::OnCommand(int id) {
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
    case kBorrowerInfoButton:
      OnBorrowerInfo();
      return true;
    case kListFieldsButton:
      OnListFields();
      return true;
    case kReturnsSinceButton:
      OnReturnsSince();
      return true;
    case kLoanReceiptButton:
    case kReturnReceiptButton:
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
      return VMDialog::OnCommand(id);
  }
}

void LendingDialog::OnCancel() { EndLending(StaffDialogs::kSearchForm); }

void LendingDialog::EndLending(int next) {
  SaveListColumns();
  EndDialog(next);
}

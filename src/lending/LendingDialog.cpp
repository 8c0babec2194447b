/*
 * Turns the list-fields command into OnListFields, ends every dialog with its list columns saved,
 * and opens the table objects that the bundle hands on.
 */
#include "lending/LendingDialog.h"

#include "catalogue/StaffDialogs.h"

bool LendingDialog::OnCommand(int id) {
  if (id == kListFieldsButton) {
    OnListFields();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void LendingDialog::OnCancel() { EndLending(StaffDialogs::kSearchForm); }

void LendingDialog::EndLending(int next) {
  SaveListColumns();
  EndDialog(next);
}

void LendingDialog::OpenTables(bool desk) {
  NewLends(false);
  NewUsers(false);
  NewBooks(false);
  NewGroups(false);
  NewMedia(false);
  NewInvs(false);
  NewReturns(false);
  // Without desk, the participants and locations stay unopened.
  if (!desk) return;
  NewGroupUsers(false);
  NewLocTree(false);
  NewLocations(false);
}

LendingTables LendingDialog::Tables() const {
  return {*m_pLends, *m_pUsers, *m_pBooks, *m_pGroups, *m_pMedia, *m_pInvs, *m_pReturns};
}

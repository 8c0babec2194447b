#include "lending/UserEntryRuns.h"

#include "data/tables/Users.h"
#include "lending/VMUserDlg.h"
#include "platform/Platform.h"

namespace {

// The caller's Users object and its print orders for user cards.
void PrepareCardOrders(VMDialog& caller) {
  caller.NewUsers(true);
  caller.NewPrint(true);
  caller.NewLayouts(true);
  caller.NewElements(true);
  caller.CollectCardSetLayouts(DialogTables::kUserCards, -1);
}

} // namespace

int32_t UserEntryRuns::EnterNewUsers(VMDialog& caller) {
  PrepareCardOrders(caller);
  const bool callerShown = caller.ShowWindow(SW_HIDE);
  int32_t lastStored = -1;
  for (;;) {
    VMUserDlg form(VMUserDlg::kNewUser, &caller);
    Users& users = *form.GetUsers();
    if (!users.AddNew()) break;
    if (form.DoModal() != IDOK) {
      users.CancelUpdate();
      break;
    }
    const int32_t userId = users.GetUserID();
    // A user that was not stored gets no card; the series ends with the engine's message.
    if (!users.Update()) {
      users.CancelUpdate();
      break;
    }
    caller.AddPrintOrders(userId);
    lastStored = userId;
  }
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return lastStored;
}

int UserEntryRuns::EditUsers(VMDialog& caller, const QList<int32_t>& userIds,
                             const std::function<void(qsizetype index)>& stored) {
  PrepareCardOrders(caller);
  const bool callerShown = caller.ShowWindow(SW_HIDE);
  int count = 0;
  for (qsizetype i = 0; i < userIds.size(); ++i) {
    VMUserDlg form(VMUserDlg::kEditUser, &caller);
    Users& users = *form.GetUsers();
    if (!users.SelectByID(userIds[i])) continue;
    if (!users.Edit()) break;
    if (form.DoModal() != IDOK) {
      users.CancelUpdate();
      break;
    }
    if (!users.Update()) {
      users.CancelUpdate();
      break;
    }
    ++count;
    // Exactly one set of cards is pending for a user whose card is printed anew.
    if (form.ReprintCard()) {
      caller.DeletePrintOrders(userIds[i]);
      caller.AddPrintOrders(userIds[i]);
    }
    if (stored) stored(i);
  }
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return count;
}

#include "lending/UserEntryRuns.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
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

// After a rollback the selection no longer holds what the object wrote.
void RolledBack(Users& users) {
  users.CancelUpdate();
  ErrorGuard::Run(false, [&] { users.Requery(); });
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
    // The user and its card stand or fall together; a failure ends the series with the engine's
    // message, shown after the rollback.
    const bool stored = AtomicWrite::Run(*g_pDatabase, [&] {
      if (!users.Update()) return false;
      return ErrorGuard::Succeeded([&] { caller.AddPrintOrders(userId); });
    });
    if (!stored) {
      RolledBack(users);
      break;
    }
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
    // The user, its raised card digit and its renewed card orders stand or fall together:
    // exactly one set of cards is pending for a user whose card is printed anew.
    const bool written = AtomicWrite::Run(*g_pDatabase, [&] {
      if (!users.Update()) return false;
      if (!form.ReprintCard()) return true;
      return ErrorGuard::Succeeded([&] {
        caller.DeletePrintOrders(userIds[i]);
        caller.AddPrintOrders(userIds[i]);
      });
    });
    if (!written) {
      RolledBack(users);
      break;
    }
    ++count;
    if (stored) stored(i);
  }
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return count;
}

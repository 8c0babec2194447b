#pragma once

#include <QList>

#include <cstdint>
#include <functional>

class VMDialog;

// The two ways a dialog runs the user form (VMUserDlg) on its Users object: the series of new
// users and the edit run over chosen users. The form never stores; these runs store each
// confirmed user and queue its user cards (the caller's print orders, collected here for the
// user-card layouts), only after the store succeeded. The caller is hidden while they run.
class UserEntryRuns {
public:
  // New users one after another until the operator cancels the form or a store fails (the
  // engine's message has then been shown). The UserID of the last user stored, -1 for none.
  static int32_t EnterNewUsers(VMDialog& caller);

  // Edits the users in order until the operator cancels or a write fails; a user no longer in the
  // database is passed over. stored, when given, runs after each stored user with its index in
  // userIds (the user is then the current record). The number of users stored.
  static int EditUsers(VMDialog& caller, const QList<int32_t>& userIds,
                       const std::function<void(qsizetype index)>& stored = {});
};

#pragma once

#include "support/gui/ScriptedDialogs.h"

#include <QCoreApplication>

#include <functional>

// Runs dialog modally as an operator works in it: act works in it once it is the active window
// (so its fields get and lose the focus), then "öffentliche Recherche" (IDCANCEL) closes it unless
// act ended it. The dialog's result.
template <class Dialog>
int RunWorkedIn(ScriptedDialogs& dialogs, Dialog& dialog,
                const std::function<void(Dialog&)>& act) {
  dialogs.Expect<Dialog>([&act](Dialog& open) {
    open.activateWindow();
    QCoreApplication::processEvents();
    act(open);
    if (open.isVisible()) ScriptedDialogs::Press(open, IDCANCEL);
  });
  return dialog.DoModal();
}

#pragma once

#include <functional>

class VMDialog;

// The dialogs of the administration menu that their own subsystems provide (card printing, pick
// lists, user import, media merge): each registers a runner under the menu button that opens it.
// The menu disables a button whose dialog has no runner.
class AdminMenuDialogs {
public:
  // Runs the dialog modally over the (hidden) menu; its result.
  using Runner = std::function<int(VMDialog& menu)>;

  // An empty runner removes the button's dialog again.
  static void Register(int buttonId, Runner runner);
  static bool IsRegistered(int buttonId);
  // Runs the button's dialog; -1 when none is registered.
  static int Run(int buttonId, VMDialog& menu);
};

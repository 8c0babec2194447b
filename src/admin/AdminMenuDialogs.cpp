/*
 * Keeps one runner per button id in a map built on first use. Register adds or replaces a runner,
 * and an empty runner removes it. Run calls the button's runner with the menu, or returns -1 when
 * none is registered.
 */
#include "admin/AdminMenuDialogs.h"

#include <map>

namespace {

std::map<int, AdminMenuDialogs::Runner>& AdminMenuRunners() {
  // Built on its first call, so registrations made while other statics are initialized still find
  // it.
  static std::map<int, AdminMenuDialogs::Runner> runners;
  return runners;
}

} // namespace

void AdminMenuDialogs::Register(int buttonId, Runner runner) {
  if (runner) {
    AdminMenuRunners()[buttonId] = std::move(runner);
  } else {
    AdminMenuRunners().erase(buttonId);
  }
}

bool AdminMenuDialogs::IsRegistered(int buttonId) { return AdminMenuRunners().contains(buttonId); }

int AdminMenuDialogs::Run(int buttonId, VMDialog& menu) {
  const auto found = AdminMenuRunners().find(buttonId);
  if (found == AdminMenuRunners().end()) return -1;
  // A copy: the dialog may change the registrations while it runs.
  const Runner runner = found->second;
  return runner(menu);
}

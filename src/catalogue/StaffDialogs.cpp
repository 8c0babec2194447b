/*
 * Keeps the runners in one function-local static map, created on first use, so it exists whenever
 * Register or Run is first called.
 */
#include "catalogue/StaffDialogs.h"

#include <map>

namespace {

std::map<int16_t, StaffDialogs::Runner>& Runners() {
  static std::map<int16_t, StaffDialogs::Runner> runners;
  return runners;
}

} // namespace

void StaffDialogs::Register(int16_t id, Runner runner) {
  // Registering an identifier again replaces its runner.
  if (runner) {
    Runners()[id] = std::move(runner);
  } else {
    Runners().erase(id);
  }
}

bool StaffDialogs::IsRegistered(int16_t id) { return Runners().contains(id); }

int StaffDialogs::Run(int16_t id, QWidget* parent) {
  const auto found = Runners().find(id);
  if (found == Runners().end()) return kSearchForm;
  // A copy: the dialog may register or remove runners while it runs.
  const Runner runner = found->second;
  return runner(parent);
}

void StaffDialogs::Reset() { Runners().clear(); }

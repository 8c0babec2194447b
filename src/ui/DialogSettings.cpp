/*
 * Current returns the source's result whenever a source is installed, otherwise the fixed values.
 * Set clears the source so its values win, and an empty SetSource falls back to them.
 */
#include "ui/DialogSettings.h"

#include <utility>

namespace {

struct DialogSettingsState {
  DialogSettings fixed;
  std::function<DialogSettings()> source;
};

DialogSettingsState& State() {
  static DialogSettingsState state;
  return state;
}

} // namespace

DialogSettings DialogSettings::Current() {
  return State().source ? State().source() : State().fixed;
}

void DialogSettings::Set(const DialogSettings& settings) {
  State().fixed = settings;
  State().source = {};
}

void DialogSettings::SetSource(std::function<DialogSettings()> source) {
  State().source = std::move(source);
}

/*
 * Forwards open, step and close of a progress window to hooks installed once for the process,
 * skipping any unset hook; Close reaches the close hook at most once per object, whether called
 * directly or from the destructor.
 */
#include "common/ProgressDisplay.h"

namespace {

ProgressDisplay::Hooks& InstalledHooks() {
  static ProgressDisplay::Hooks hooks;
  return hooks;
}

} // namespace

void ProgressDisplay::InstallHooks(Hooks hooks) { InstalledHooks() = std::move(hooks); }

ProgressDisplay::ProgressDisplay(const QString& text, int steps) {
  if (InstalledHooks().open) InstalledHooks().open(text, steps);
}

ProgressDisplay::~ProgressDisplay() { Close(); }

void ProgressDisplay::Step() {
  if (m_open && InstalledHooks().step) InstalledHooks().step();
}

void ProgressDisplay::Close() {
  if (!m_open) return;
  m_open = false;
  if (InstalledHooks().close) InstalledHooks().close();
}

/*
 * One function-local Links record holds the main window and three hooks. Each setter replaces its
 * slot. Each caller runs its hook only when one is set, otherwise it does nothing or returns
 * false. Reset assigns a fresh, empty record.
 */
#include "ui/DialogLinks.h"

#include <utility>

namespace {

struct Links {
  // The QPointer turns to null when the window is destroyed, so MainWindow then returns null
  // rather than a dangling pointer.
  QPointer<QWidget> mainWindow;
  std::function<void()> killSearchTimer;
  DialogLinks::ExitProgramHook exitProgram;
  std::function<bool()> terminalMode;
};

Links& TheLinks() {
  static Links links;
  return links;
}

} // namespace

QWidget* DialogLinks::MainWindow() { return TheLinks().mainWindow.data(); }

void DialogLinks::SetMainWindow(QWidget* window) { TheLinks().mainWindow = window; }

void DialogLinks::KillSearchTimer() {
  if (const auto& hook = TheLinks().killSearchTimer) {
    hook();
  }
}

void DialogLinks::SetKillSearchTimer(std::function<void()> hook) {
  TheLinks().killSearchTimer = std::move(hook);
}

void DialogLinks::ExitProgram(bool endWindows, bool restart, bool maintain) {
  if (const auto& hook = TheLinks().exitProgram) {
    hook(endWindows, restart, maintain);
  }
}

void DialogLinks::SetExitProgram(ExitProgramHook hook) { TheLinks().exitProgram = std::move(hook); }

bool DialogLinks::TerminalMode() {
  const auto& hook = TheLinks().terminalMode;
  // With no hook installed, terminal mode reads as off.
  return hook ? hook() : false;
}

void DialogLinks::SetTerminalMode(std::function<bool()> hook) {
  TheLinks().terminalMode = std::move(hook);
}

void DialogLinks::Reset() { TheLinks() = Links(); }

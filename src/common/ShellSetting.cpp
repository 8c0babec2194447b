/*
 * Reads and writes the account's shell setting through the platform layer, naming either the
 * desktop or the program file beside the running one; an empty or missing setting counts as the
 * desktop.
 */
#include "common/ShellSetting.h"

#include "common/ConfigStrings.h"
#include "platform/Platform.h"

#include <QCoreApplication>

#include <optional>

bool IsDesktopShell(const QString& shellSetting) {
  return shellSetting.isEmpty() || shellSetting == kDesktopShell;
}

QString ProgramShellEntry() {
  return QCoreApplication::applicationDirPath() + u'/' + ConfigString(ConfigRole::ShellProgram);
}

bool SetWindowsShell(bool explorer) {
  return Platform::Instance().WriteShellSetting(explorer ? kDesktopShell.toString()
                                                         : ProgramShellEntry());
}

bool IsProgramTheShell() {
  const std::optional<QString> shell = Platform::Instance().ReadShellSetting();
  // A missing setting means no choice yet, so not the terminal.
  return shell && !IsDesktopShell(*shell);
}

bool ForgetShellChoice() { return Platform::Instance().WriteShellSetting(QString()); }

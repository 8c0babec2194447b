#include "common/ShellSetting.h"

#include "common/ConfigStrings.h"
#include "platform/Platform.h"

#include <QCoreApplication>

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

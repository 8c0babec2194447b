#pragma once

#include <QString>
#include <QStringView>

// The shell setting of the terminal mode ("system.ini" [boot] shell=, kept by the platform
// layer): what the session script started at login runs, the program or the desktop.

// The shell setting's value for the desktop. A missing setting means the desktop too.
inline constexpr QStringView kDesktopShell = u"desktop";

// True when the shell setting names the desktop (or nothing).
bool IsDesktopShell(const QString& shellSetting);
// The entry the shell setting gets for this program: the program file beside the running one.
QString ProgramShellEntry();
// explorer: the desktop becomes the shell again; otherwise the program does. True when the
// setting was written.
bool SetWindowsShell(bool explorer);

#pragma once

#include <QString>

// The terminal mode: the program takes the place of the desktop session, so that a public search
// terminal offers nothing else. The shell setting ("system.ini" [boot] shell= in the program
// folder, kept by the platform layer) names the program then; the session script started at
// login (resources/terminal) runs what it names, and the desktop when it names nothing else.
// g_bTerminalMode itself is declared with the database connection, which rewrites it after every
// open.

// The shell setting's value for the desktop. A missing setting means the desktop too.
inline constexpr QStringView kDesktopShell = u"desktop";

// True when the shell setting names the desktop (or nothing).
bool IsDesktopShell(const QString& shellSetting);
// The entry the shell setting gets for this program: the program file beside the running one.
QString ProgramShellEntry();
// explorer: the desktop becomes the shell again; otherwise the program does. True when the
// setting was written.
bool SetWindowsShell(bool explorer);
// In terminal mode: hands the shell back to the desktop and says so. Otherwise nothing.
void ReactivateWindows();
// In terminal mode: starts the server program from its autostart entry, when one is configured.
void StartServerAutostart();

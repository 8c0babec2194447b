#pragma once

#include <QString>
#include <QStringView>

// The shell setting of the terminal mode ("system.ini" [boot] shell=, kept by the platform
// layer): what the session script started at login runs, the program or the desktop. It lies in
// the account's own data folder, so it is the account's choice, whatever the library it shares
// with other accounts wants:
// - missing or empty: not chosen yet; the desktop runs, and a start whose settings want the
//   terminal mode asks (once) whether this account is to be the terminal;
// - "desktop": the desktop, chosen (the question's "Abbruch", or the terminal mode left);
// - the program: this account is the terminal.

// The shell setting's value for the desktop. A missing setting means the desktop too.
inline constexpr QStringView kDesktopShell = u"desktop";

// True when the shell setting names the desktop (or nothing).
bool IsDesktopShell(const QString& shellSetting);
// The entry the shell setting gets for this program: the program file beside the running one.
QString ProgramShellEntry();
// explorer: the desktop becomes the shell again; otherwise the program does. True when the
// setting was written.
bool SetWindowsShell(bool explorer);
// True when this account's shell setting names the program: this account is the terminal.
bool IsProgramTheShell();
// Forgets this account's choice (no setting at all), so that its next start asks again whether
// it is to be the terminal. True when written.
bool ForgetShellChoice();

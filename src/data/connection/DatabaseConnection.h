#pragma once

#include "data/connection/ConnectionResults.h"
#include "data/connection/LibraryClose.h"
#include "data/connection/TableObjects.h"
#include "data/connection/WholeCheckBesideWork.h"

#include <QString>

#include <cstdint>

// The program's one connection to its database and the table objects that live as long as it:
// g_pDatabase (Database.h), g_pConfig/g_pConfigSet (Config.h), g_pInfo/g_pInfoSet (Info.h),
// g_pText (Text.h) and g_pHelp (Help.h), created after a successful open and deleted at the
// close. The open recovers from a file that cannot be opened (first run, wrong folder, wrong
// password, damaged file); the maintained close compacts every eighth start and refreshes the
// hard-disk copy that is written back when the database file later turns out damaged or missing.
//
// Holders are counted in the lock file beside the database (Platform::CountDatabaseUsers). This
// program takes its slot when it opens the file and gives it back when it closes it, so a count
// while the database is open includes this program, one while it is closed does not.
//
// Questions go through MessageQuestion, the progress window through ProgressDisplay, the password
// prompt and the calls into later parts through DatabaseHooks; engine errors are shown in the
// plain system message box.

// Every open goes through here: refuses a database that two or more others hold, or one other
// when the server cannot be told; then OpenDatabase; then sets the terminal-mode flag, the
// labels of the variable fields and the customer switch. 0 or the failed open's result. A
// database still open (a step that was to close it failed first) stays open as it is: 0, and
// the program never counts its own slot as another holder.
int OpenDatabaseChecked();
// The open with recovery (OpenDatabaseChecked and ChangeDatabasePassword only). 0 with the
// database and its table objects open; else everything is closed, except after a failed write of
// the settings files (10, the database stays open).
int OpenDatabase();
// Every path that closes the library closes it here: the end, and each step that works on its
// file with the library closed (a backup, a restore, a move, an installation, a password change,
// the merge's copy back). First it looks whether the name still holds the file the program
// opened, with its library (OpenedLibrary): a file deleted, renamed or replaced meanwhile is
// saved from the program's connection (LibraryRescue), back under its name where nothing else
// took it; one that cannot be saved (a full disk) keeps the connection open until staff have
// made room. A step goes on only with UnderItsName; the library is held until the next open
// (HeldLibrary) from that look on, and each step asks HeldLibrary::Check before it works on it.
// Beyond the plain close, the close judges the library, settles what the hard-disk copy may take
// (CopyTakeover) before anything moves, refreshes the copy and, maintained, compacts when due
// (the eighth start, no other holder): LibraryClose::Steps.
ClosedLibrary CloseDatabase(LibraryClose::Steps steps);
// The end's close: maintained, or plain.
ClosedLibrary CloseDatabase(bool maintain);
// Waits until the rest of the open library's whole judgement, which the open of a large library
// leaves to run beside the work (WholeCheckBesideWork), has ended, and tells staff what it found
// unless they were told; NotDue at once when none runs. The benchmark of the start measures the
// whole judgement through it.
WholeCheckBesideWork::Outcome WaitForLibraryCheck();
// Compacts the closed database, unless the hard-disk copy may not take the library (CopyTakeover,
// asked before): 0 done or left uncompacted, 6 it has holders, 15 failed (unchanged), 16 unusable,
// 17 damaged (unchanged), 19 the name no longer holds the library (HeldLibrary::Check).
int CompactDatabase();

// The outcome of a password change: whether the file and the settings files now carry the new
// password, and the result of the reopen (0, or the failed open's result: the database is then
// closed, as after any failed open). A password that could not be written to the settings files
// changes nothing and leaves the database open (changed false, reopen 0).
struct PasswordChange {
  bool changed = false;
  int reopen = 0;
  // Why the file could not take the new password, as sentences staff read ("" when changed, or
  // when it was said already).
  QString why;
};
// Gives the database file the new password ("" removes it) and writes it to the settings files.
// The database is closed for the change and opened again; where the close found the name no
// longer holding the library, nothing changes and nothing is opened (reopen 2). Another
// workstation's write is waited for before the close, and the change itself waits once.
PasswordChange ChangeDatabasePassword(const QString& newPassword);
// Writes the database password into the settings file (WriteIniPassword); true when written.
bool WritePasswordToIni();
// What the operator is told when a settings file could not be written, naming it.
QString SettingsNotWrittenMessage();
// The password part with which a database of this program is opened (DatabaseFileOpener): ""
// without a password, else ";PWD=" + password with the prefix, the bare password without it.
QString BuildConnectString(bool withPrefix);

// Program-wide flags this part writes.
// Terminal mode: after every successful OpenDatabaseChecked, true when the settings ask for it
// (Run_DeactivateWindows), the computer can run the program in place of the desktop and this
// account's own shell setting names the program (common/ShellSetting.h).
extern bool g_bTerminalMode;
// True when the database folder lies on a network drive; rewritten when the operator picks
// another database folder after a failed open.
extern bool g_bNetworkFolder;

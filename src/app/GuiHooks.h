#pragma once

// Puts the program's dialogs behind the hooks through which the core library shows something: the
// platform's system message box, folder picker, beeps and screen size; the message box, progress
// window and password prompt of the database connection; the file chooser of the restore; the
// messages and wait cursor of the server link; the terminal mode's handing back of the shell; and
// the catalogue's dialogs behind the duplicate-title check and the code entry.
// After every database open it also gives the dialog base the settings it reads.
namespace GuiHooks {

void Install();
// Every hook back to its default, before the dialogs go.
void Uninstall();

} // namespace GuiHooks

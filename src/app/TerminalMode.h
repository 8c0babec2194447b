#pragma once

#include "common/ShellSetting.h"

// The terminal mode: the program takes the place of the desktop session, so that a public search
// terminal offers nothing else. The shell setting ("system.ini" [boot] shell= in the program
// folder, kept by the platform layer) names the program then; the session script started at
// login (resources/terminal) runs what it names, and the desktop when it names nothing else.
// g_bTerminalMode itself is declared with the database connection, which rewrites it after every
// open; the shell setting's values and its write are in common/ShellSetting.h.

// In terminal mode: hands the shell back to the desktop and says so. Otherwise nothing.
void ReactivateWindows();
// In terminal mode: starts the server program from its autostart entry, when one is configured.
void StartServerAutostart();

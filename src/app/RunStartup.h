#pragma once

// The start-up sequence: splash window, settings file, option markers, shell setting, screen,
// currency symbol, database, server, the start-time maintenance of the stored data, the login at
// start, the day timer, help texts, server autostart and panel colours. True when everything is
// ready for the main window; false when the program must end: the operator has been told why,
// the splash window is closed and ExitProgram has run. Engine errors and out-of-memory are
// reported here and end the start; any other exception passes to the caller.
bool RunStartup();

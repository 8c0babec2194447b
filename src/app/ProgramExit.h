#pragma once

// Every run ends here: the normal exit, a failed start and leaving the terminal mode. Stops the day
// timer, closes the database (with maintain: compaction when due and a fresh hard-disk copy) and
// the server connection and, with endWindows, shuts the computer down or restarts it. It does not
// end the process: the caller closes the main window or returns from the start-up.
void ExitProgram(bool endWindows, bool restart, bool maintain);

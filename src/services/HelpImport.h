#pragma once

#include <QString>

// New help texts reach HelpTab at start-up as text files of the database folder (HelpTextFile.h):
// "tavikhilfstexte.txt" is imported whenever it is there, and then takes the place of
// "tavikstdht.txt" (after the notice "Hilfstexte wurden importiert."); without it, the standard
// file "tavikstdht.txt" is imported only into an empty HelpTab. Texts of help ids a file names
// replace the stored ones; the others stay. A file that cannot be read is skipped silently.
// Needs the open database and g_pHelp.
void ImportHelpTexts();

// Writes the standard help texts built into the program as "tavikstdht.txt" into folder, only
// when no file of that name is there (it may hold the library's own texts). True when written.
bool InstallStandardHelpTextFile(const QString& folder);

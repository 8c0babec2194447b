#pragma once

#include <QString>

// The texts of the list being printed, for the placeholders TITEL, INFOTEXT and KRITERIEN:
// the list-printing dialog sets the title and the information text before it prints; nothing
// sets the criteria yet, so they print empty. All empty at start.
extern QString g_ListTitle;
extern QString g_ListInfoText;
extern QString g_ListCriteria;

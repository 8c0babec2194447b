#pragma once

// Puts the program-wide values of the layers without widgets (platform/ to services/) to what they
// are when the program starts: the search conjunction " AND ", no code-entry or quick-capture
// state, the settings file not yet read, every field in use under its built-in name, no due date
// typed yet, no link to the server (and no memory of a failed one), no first start under way.
// Objects of the open database (g_pDatabase and the table objects) are not touched: their open
// and close own them. SetProgramStartState (app/) calls this and adds the values of the gui
// layers; tests call the same routines, so a test starts where the program starts.
void SetCoreStartState();

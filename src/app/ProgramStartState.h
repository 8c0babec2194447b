#pragma once

// Puts every program-wide value to what it is when the program starts, before the start-up reads
// anything (SetCoreStartState, then the dialog layers: no administrator rights, the built-in panel
// colours, the dialog settings of a closed database, no dialog links, no scanner's Enter awaited,
// the search form's switches off, no list texts, no notice of the administration menu given yet).
// The program calls it first thing; the tests call it after each test.
void SetProgramStartState();

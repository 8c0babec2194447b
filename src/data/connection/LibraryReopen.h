#pragma once

// The library opened again after a step of the administration closed it (a backup, a restore, an
// installation, a move, a merge). When it cannot be opened the program ends: the open has said
// why, and staff then read once, last, that TAVIK ends. Where the close found the name no longer
// holding the library (HeldLibrary::LeftItsName), nothing is opened again: the close has said where
// the library is, and the program ends, so that staff check which file is the library first.
namespace LibraryReopen {

// Opens the library with the wait cursor shown; true when it is open, false after the end was
// said.
bool OrEnd();
// Says that TAVIK ends, the library being lost (also where it was lost another way, as after a
// new password).
void SayTheEnd();

} // namespace LibraryReopen

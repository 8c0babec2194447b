#pragma once

#include "data/connection/ConnectionResults.h"
#include "data/connection/OpenedLibrary.h"

#include <optional>

// The library the last close found under its name, held open (its file, read only) from that look
// until the next open, so that neither the close's own steps nor a path that holds the library
// closed for a step of its own (the backup dialog from its opening to "Start", the restore while
// staff choose a backup, the move) loses a row when the file is deleted or renamed meanwhile, or
// another file is moved over its name. Each step that then works on the library's name or reads it asks Check first: a
// library that left its name is saved from the file held (LibraryRescue::SaveFile), back under its
// name where nothing took it, which the step then works on, else beside it, and staff are told
// where it is; the step is then not carried out, and the program ends instead of opening what lies
// under the name (LibraryReopen). A file overwritten in place meanwhile holds the library no more:
// staff read that the hard-disk copy holds it as the last close left it, which such a path's close
// refreshed (LibraryClose::Steps::KeepTheDay).
class HeldLibrary {
public:
  // At every close, once it looked at the name: the library's file under its name, or nothing when
  // the close found the name no longer holding the library (staff were told where it is).
  static void AfterClose(const std::optional<OpenedLibrary::File>& file);
  // At every open: nothing is held, and nothing has left its name.
  static void Release();
  // Whether the last close, or a step since, found the name no longer holding the library: the
  // program does not open what lies under the name again in this run.
  static bool LeftItsName();
  // Before a step works on the closed library's name: UnderItsName when the name holds the library
  // (or no library was closed), else Elsewhere after staff were told where it is.
  static ClosedLibrary Check();
  // Whether the name still holds the file held, with its library (or nothing is held): a step that
  // read the file by its name (the compaction) puts nothing in its place otherwise.
  static bool UnderItsName();
  // The program itself put a new file of the library under the name (the backup's compaction):
  // that file is held from now on.
  static void FollowRenewed();
  // What the name holds compared with the library held: the file to go on with when the name
  // holds it (saved back under it, where it had left, or into folder where staff chose one), what
  // staff read, and whether it could not be saved yet (a full disk). Check asks it until the
  // library is saved.
  static OpenedLibrary::AtClose Look(const QString& folder);
};

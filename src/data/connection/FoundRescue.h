#pragma once

#include <QString>

// A library the program saved beside its name while it ran (LibraryRescue) and that never took
// the name back: a rescue cut short before its move, or one saved beside another file that took
// the name. It holds rows that neither the file under the name nor the hard-disk copy may hold,
// so a start never passes over it: one of the hard-disk copy's library (the same LibraryStamp
// number; any, where there is no copy) written after the copy is judged and offered to staff,
// unless the library under the name continues it (by the state the last close recorded,
// CopyRecord: it holds every change the rescue holds): that one is named and left as it is.
// Taken, it moves under the name, and what the name held is kept aside, numbered; kept aside, it
// stays where it is, named, and where the name holds another library than the copy
// (CopyRecord::OfAnotherLibrary) staff learn that the program works on that one, whose close
// leaves the copy as it is unless they choose otherwise. One that is not sound is named as kept
// aside. The leftovers of a
// rescue cut short go first. All of it only while the start has the database to itself
// (DatabaseClaim): another workstation works on what the name holds.
class FoundRescue {
public:
  static void Offer(const QString& database, const QString& copy);
  // Where what the name held is kept when staff take a rescue ("<folder>/tavik_ersetzt.db"),
  // before it is numbered (FreeAsideName).
  static QString ReplacedName(const QString& database);
};

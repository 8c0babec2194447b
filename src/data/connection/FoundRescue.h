#pragma once

#include <QString>

// A library the program saved beside its name while it ran (LibraryRescue) and that never took
// the name back: a rescue cut short before its move, or one saved beside another file that took
// the name. It may hold rows that neither the file under the name nor the hard-disk copy holds, so
// every start names it until staff decide about it: a rescue of another library than the one
// under the name is offered at every start, whatever was answered before; one of the same library
// is offered unless the library continues it (the library holds every change of it, by the state
// the last close recorded or the library's own, and only for a rescue the program noted as it
// saved it: LibraryRescue::IsAsSaved), which is named once and left as it is; a rescue the program
// did not note so is offered when it was written after the copy, as before. Taken ("Verwenden"),
// it moves under the name, what the name held is kept aside, numbered, and the copy belongs to the
// library taken (CopyRecord::Renew); kept aside, it stays where it is, and where the name holds
// another library than the copy (CopyRecord::OfAnotherLibrary) staff learn that the program works
// on that one, whose close leaves the copy as it is unless they choose otherwise. One that is not
// sound is named as kept aside. Every question names both files with their schools and days. The
// leftovers of a rescue cut short go first. All of it only while the start has the database to
// itself (DatabaseClaim): another workstation works on what the name holds.
class FoundRescue {
public:
  static void Offer(const QString& database, const QString& copy);
  // Where what the name held is kept when staff take a rescue ("<folder>/tavik_ersetzt.db"),
  // before it is numbered (FreeAsideName).
  static QString ReplacedName(const QString& database);
};

#pragma once

#include <QString>

// A library the program saved beside its name while it ran (LibraryRescue) and that never took
// the name back: a rescue cut short before its move, or one saved beside another file that took
// the name. It may hold rows that neither the file under the name nor the hard-disk copy holds, so
// every start names it until staff decide about it: it is offered at every start unless the
// library under the name (or, where the name holds none, the copy) continues it, which only a
// rescue the program noted as it saved it can show (LibraryRescue::IsAsSaved: the change counter
// went on from the library's) and only while staff have not left it aside; the library continues
// it when it holds the state the last close recorded, or without a record its own state, and that
// state holds the rescue's. Such a rescue is named once and left as it is. Taken ("Verwenden"),
// a rescue moves under the name, what the name held is kept aside, numbered, and the copy belongs
// to the library taken (CopyRecord::Renew); left aside, it stays where it is, and where the name
// holds another library than the copy (CopyRecord::OfAnotherLibrary) staff learn that the program
// works on that one, whose close leaves the copy as it is unless they choose otherwise. One that
// is not sound is named as kept aside. Every question names both files with their schools and
// days. The leftovers of a rescue cut short go first. All of it only while the start has the
// database to itself (DatabaseClaim): another workstation works on what the name holds.
class FoundRescue {
public:
  static void Offer(const QString& database, const QString& copy);
  // Where what the name held is kept when staff take a rescue ("<folder>/tavik_ersetzt.db"),
  // before it is numbered (FreeAsideName).
  static QString ReplacedName(const QString& database);
};

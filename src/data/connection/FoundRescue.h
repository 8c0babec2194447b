#pragma once

#include <QString>

// The files kept aside beside the database (KeptAsideFiles: a library the program saved while it
// ran and that never took the name back, what the name held when another file took its place,
// the file not chosen between the library and its copy) may hold rows that neither the file under
// the name nor the hard-disk copy holds, so every start names them until staff decide. Each is
// judged by what it holds against the library under the name (or, where the name holds none, the
// copy the open then writes back): one whose every row the library holds (HeldRows), or a rescue
// the program noted as it saved it that the library continues by its change counter, has nothing
// the library lacks; it is named once and left as it is. Every other one is offered at every start
// until staff take or remove it. Taken ("Verwenden"), it moves under the name; what the name held
// is kept aside itself ("tavik_ersetzt.db", numbered), and where that holds changes the file taken
// lacks, the question says that they are then only there. The copy goes on belonging to its own
// library: taking another library's file never hands it the copy (the close asks, as for every
// other library). One that is not sound is named as kept aside, never offered. Every question
// names both files with their schools, contents and times. The leftovers of a rescue cut short go
// first. All of it only while the start has the database to itself (DatabaseClaim): another
// workstation works on what the name holds.
class FoundRescue {
public:
  // Whether staff took a file ("Verwenden"): it is the library they chose for this start.
  static bool Offer(const QString& database, const QString& copy);
};

#pragma once

#include <QString>

// The files kept aside beside the database (KeptAsideFiles: a library the program saved while it
// ran and that never took the name back, what the name held when another file took its place,
// the file not chosen between the library and its copy) may hold rows that neither the file under
// the name nor the hard-disk copy holds. A start offers one only where, by the histories both
// carry (WhoseLibrary::Replacing), the library under the name (or, where the name holds none, the
// copy the open then writes back) lacks something it holds, and only until staff have answered
// for it: a file left aside ("Beiseite lassen") or kept at a step staff chose is not offered again
// unless it changes. Another library's file is offered as another library. Taken ("Verwenden"),
// it moves under the name; what the name held is kept aside itself ("tavik_ersetzt.db",
// numbered). The copy goes on belonging to its own library. One that is not sound is named once,
// never offered. Every question names both files with their schools, contents and times, and
// Escape and the close box leave every file as it is. The leftovers of a rescue cut short go
// first. All of it only while the start has the database to itself (DatabaseClaim).
class FoundRescue {
public:
  // Whether staff took a file ("Verwenden"): it is the library they chose for this start.
  static bool Offer(const QString& database, const QString& copy);
  // Puts the kept file under the database's name, the closed library kept aside in its place
  // (its name in replaced); what staff read when that could not be done ("" when it was done).
  static QString Take(const QString& database, const QString& copy, const QString& file,
                      QString& replaced);
};

#pragma once

#include "data/connection/BundledDatabases.h"
#include "data/connection/DatabaseInstaller.h"

#include <QString>

// The demo or the start database put in the place of the closed library (the maintenance dialog):
// under the claim that keeps every other workstation out until the files are in place, written
// whole beside the library, then installed (DatabaseInstaller), the library stepping into the
// copy's place where the copy may take it (CopyTakeover) and kept aside otherwise.
class BundledInstall {
public:
  enum class Result {
    Installed,
    Unknown,     // the holders of the library cannot be counted
    Held,        // another workstation uses the library
    NotMade,     // the bundled database could not be written or take the library's place
    NoLibrary,   // the library could not come back: no database is in place
    LibraryLeft, // the name no longer held the closed library: staff were told where it is
  };
  struct Outcome {
    Result result = Result::NotMade;
    // Where the library was kept aside instead of becoming the copy ("" when it became the copy).
    QString told;
  };
  static Outcome Run(BundledKind kind, const DatabaseInstaller::FileOps& ops);
};

#pragma once

#include "data/connection/DatabaseInstaller.h"

#include <QString>

// "Datenbank verschieben": the closed library copied into another folder, complete and judged
// beside that folder's database name first (HardDiskCopy::Refresh), then installed there
// (DatabaseInstaller) while none of that folder's holders works on it: a library already there
// steps into that folder's copy's place where its copy may take it (CopyTakeover), and is kept
// aside otherwise, as is one the library moved in does not continue; that folder's copy then
// belongs to the library moved in. Its steps wait for
// another workstation's write as every window waits, all of them together once.
class DatabaseMove {
public:
  // False when any step failed: that folder is as it was, and why (where given) gets the reason in
  // sentences staff read after "Die Datenbank konnte nicht verschoben werden!".
  // told (where given) gets what staff read of a library there that was kept aside.
  static bool CopyInto(const QString& folder, const DatabaseInstaller::FileOps& ops,
                       QString* why = nullptr, QString* told = nullptr);
  // The same for a library file the program saved elsewhere (LastSeenNote), copied back under the
  // database's name in its own folder: false (why) when that could not be done, nothing changed.
  static bool CopyBack(const QString& saved, QString* why);

private:
  // Copies the library at source, complete and judged, beside folder's database name and
  // installs it there as the move does; step as DatabaseInstaller::Decide takes it.
  static bool Place(const QString& source, const QString& folder, const QString& step,
                    const DatabaseInstaller::FileOps& ops, QString* why, QString* told);
};

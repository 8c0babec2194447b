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
};

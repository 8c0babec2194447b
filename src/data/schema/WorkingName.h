#pragma once

#include <QString>

class Database;

// A name for a table the open makes for its own work and drops or renames again (a table being
// rebuilt, the probe that makes the engine's sequence table): one that no table, view or index
// of the file or of the connection's temporary objects has in any letter case, so that what a
// file stores under the usual name is never met, and never locks the library out.
class WorkingName {
public:
  // base when it is free, else base with "_2", "_3" ... behind it.
  static QString Free(Database& db, const QString& base);
};

#pragma once

#include <cstdint>

class Database;

// Whether the open can take a database file as it stands. SQLite's integrity check does not read
// the schema's texts: a table whose stored definition was changed outside the program (a column
// renamed or gone) passes it, and the open then fails at the first table object it binds. A file
// of an older structure version is first upgraded as the open would upgrade it; then every table
// of the schema must be stored as the schema creates it, and the title index must be one the open
// can use or rebuild. All of it runs in one transaction that is rolled back, so the file stays as
// it was; the connection's foreign keys are on again afterwards.
class StructureCheck {
public:
  // version: the file's structure version, 1 to the program's. Engine errors (the upgrade or the
  // title index failing on the file) pass to the caller: such a file cannot be opened either.
  static bool CanOpen(Database& db, int32_t version);
};

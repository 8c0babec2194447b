#pragma once

class Database;
class DbException;

// Whether the open can take a database file as it stands. SQLite's integrity check does not read
// the schema's texts: a table whose stored definition was changed outside the program (a column
// renamed or gone) passes it, and the open then fails at the first table object it binds. So the
// open's own steps run on the file on trial (UpdateDBOnTrial): the data checks with their
// repairs, the upgrade of an older structure, the title index. Then every table of the schema
// must be stored as the schema creates it, and the schema must load afresh as the next open will
// load it (SchemaTransaction::ReadsAgain). All of it runs in one transaction that is rolled back,
// so the file stays as it was; the connection's foreign keys are on again afterwards. The trial
// may take only a number of the engine's steps that grows with the file's size (StepLimit): what
// the file defines may never end (a trigger looping through the trial's writes).
class StructureCheck {
public:
  // Engine errors (a step of the open failing on the file, the step limit met) pass to the
  // caller: such a file cannot be opened either.
  static bool CanOpen(Database& db);
  // Whether an error of the open's steps says that the open cannot take the file, on trial or at
  // the open itself: one from the file (damage, a statement of its schema the engine cannot carry
  // out, values its rules refuse), a fault of it the steps cannot mend, or work the trial had to
  // cut off. A full disk, a lock or an unreadable file says nothing of it. One rule for the
  // library at the open and for a copy before it takes the library's place.
  static bool FailsTheOpen(const DbException& error);
};

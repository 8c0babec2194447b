#pragma once

#include <QString>

// What a restore may put in the place of the database, checked before anything is moved.
enum class RestoreVerdict {
  Usable,
  Damaged, // no SQLite database, one that fails its integrity check, or one the open cannot take
           // (a table not as the structure has it, a title index the engine cannot read, a fault
           // the data checks cannot mend, a schema that would not load again after the open)
  Foreign, // a database, but not one of this program (no structure version in InfoTab)
  Newer,   // a structure version newer than this program's
  NoRoom,  // too little space left in its folder to open, upgrade and copy it
};

// Checks the database file at path: integrity (the full check; damaged indexes alone are rebuilt
// in the file), InfoTab's structure version (1 to the program's), free space of its folder of at
// least its own size (the journal of the first write or the structure upgrade, and the hard-disk
// copy, need about that much), and that the open can take its structure (StructureCheck). The
// file is a copy made for the restore or a backup: besides the indexes, a damaged title index of
// the current structure is rebuilt in it (the index's own check); nothing else is changed. The
// backup checks its copy with it too, so that it never writes a backup the restore refuses.
RestoreVerdict CheckRestoredDatabase(const QString& path);

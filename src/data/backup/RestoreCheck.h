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
  // Sound, but a table's largest key is the largest the program's keys hold: no new row could be
  // added to it (refused by a restore only; a backup copies the library as it is).
  NoKeysLeft,
};

// Checks the database file at path: the library's verdict (LibraryVerdict: derived damage, of
// indexes and the title index, is mended in the file; a structure version this program does not
// know is damage, a newer one refused as such), free space of its folder of at least its own size
// (the journal of the first write or the structure upgrade, and the hard-disk copy, need about
// that much; a disk that fills during the check counts as too little), and that the open can take
// its structure (StructureCheck, the open's steps in its order on trial: what the open mends is
// accepted and left to the open), and that every table of the schema can take a new row. The file
// is the copy a restore expanded; nothing but what is derived is changed in it.
RestoreVerdict CheckRestoredDatabase(const QString& path);
// The same checks of what a backup's copy holds, without the room a restore needs beside it: the
// backup checks its copy so, and never writes a backup the restore would refuse.
RestoreVerdict CheckBackupDatabase(const QString& path);

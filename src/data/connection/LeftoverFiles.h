#pragma once

// What the program's own writes of the database folder's large files leave when their program is
// killed, and their removal at the next open or restore.
class LeftoverFiles {
public:
  // Removes the temporary files that writes of the database folder's large files left when their
  // program was killed: of the working copy (a restore killed while it expands a backup leaves
  // one the size of the library), the hard-disk copy (and the copy it is judged in before it
  // takes the name, and its record), its write-back, the compacted file and the backup file. A
  // write that another program on the library still makes is never touched
  // (WholeFileWriter::RemoveLeftovers).
  static void RemoveCopies();
  // Removes the working copy and the converted copy, each with its journal; false when one stays.
  static bool RemoveWorkingCopies();
  // Removes what a restore, backup, merge or compaction killed while it worked left: a working
  // copy or a compacted file the size of the library, with its journal, which no later step of
  // theirs would remove before their next run; and settles the older copy a rotation killed
  // between its moves left (SettleKilledRotation). Only while nobody holds or claims the database
  // (DatabaseClaim): each of them does while its copy is in use, also on another computer.
  static void RemoveKilledWorkingCopies();
  // What a rotation killed between its moves left at OlderCopyOf: the older copy goes back to the
  // copy's name when that is empty, and is removed otherwise (the name holds a newer one). Only
  // while nobody holds or claims the library.
  static void SettleKilledRotation(const QString& hardDiskCopy);
};

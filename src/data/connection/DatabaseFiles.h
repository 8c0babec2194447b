#pragma once

#include "common/ConfigStrings.h"

#include <QString>

// The path of a file of the database folder by its role: the database, its hard-disk copy, the
// working copy and backup file of backup and restore, ...
QString DatabaseFolderFile(ConfigRole role);
// The database file of the folder path lies in (whether or not it exists): the files the program
// makes beside it take its group and permissions (WholeFileWriter, SharedFileAccess).
QString DatabaseBeside(const QString& path);
// The hard-disk copy beside the database file at database.
QString HardDiskCopyBeside(const QString& database);
// Why this account may not use the library of folder, as AccessRefusal words it: the first folder
// on the way this account may not open, or the folder's settings file or database it may not
// read, and the group it needs; "" when nothing refuses access. Asked before the library of a
// folder is read (a start, "Datenbank wechseln", every open): the open would take "no access" for
// write protection, and a folder closed to the account for one without a library.
QString LibraryAccessRefusal(const QString& folder);
// Removes the temporary files that writes of the database folder's large files left when their
// program was killed: of the working copy (a restore killed while it expands a backup leaves one
// the size of the library), the hard-disk copy (and the copy it is judged in before it takes
// the name, and its record), its write-back, the compacted file and the backup file. A write that
// another program on the library still makes is never touched (WholeFileWriter::RemoveLeftovers).
void RemoveLeftoverCopies();
// The new database a Jet backup is read into, beside the working copy.
QString ConvertedCopyPath();
// Removes the working copy and the converted copy, each with its journal; false when one stays.
bool RemoveWorkingCopies();
// Removes what a restore, backup, merge or compaction killed while it worked left: a working copy
// or a compacted file the size of the library, with its journal, which no later step of theirs
// would remove before their next run; and settles the older copy a rotation killed between its
// moves left (DatabaseInstaller::SettleKilledRotation). Only while nobody holds or claims the database
// (DatabaseClaim): each of them does while its copy is in use, also on another computer.
void RemoveKilledWorkingCopies();

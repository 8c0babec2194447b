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
// Where the older hard-disk copy waits while a rotation moves the files (DatabaseInstaller).
QString OlderCopyOf(const QString& hardDiskCopy);
// The new database a Jet backup is read into, beside the working copy.
QString ConvertedCopyPath();

#pragma once

#include "common/ConfigStrings.h"

#include <QString>

// The path of a file of the database folder by its role: the database, its hard-disk copy, the
// working copy and backup file of backup and restore, ...
QString DatabaseFolderFile(ConfigRole role);
// The database file of the folder path lies in (whether or not it exists): the files the program
// makes beside it take its group and permissions (WholeFileWriter, SharedFileAccess).
QString DatabaseBeside(const QString& path);

#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The system services shared by start-up, the database connection and backup, as free functions
// over the installed platform (Platform::Instance()).

// Free bytes for the caller on the file system of path, -1 when unknown; *total its size.
int64_t GetDiskFree(const QString& path, int64_t* total = nullptr);
// True when no file can be created in the folder (with or without a closing "/").
bool IsFolderReadOnly(const QString& folder);
// The folder picker; "" when cancelled.
QString BrowseForFolder(const QString& title);
// The mount point of the path's file system ("/" for the root file system).
QString GetPathRoot(const QString& path);
// DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_REMOTE, DRIVE_CDROM, ... of the path's file system.
unsigned GetPathDriveType(const QString& path);
QString GetLocalComputerName();
// Fills files with the plain files of folder matching the wildcard pattern; see Platform.
bool ListFiles(const QString& folder, const QString& pattern, QStringList* files);
// 1 when a file matches, 0 when nothing matches (or the folder cannot be read), -1 when only
// folders match.
int16_t FolderHasFiles(const QString& folder, const QString& pattern);
// Holders of the database file (this process included); 0 without a lock file, -1 when unknown.
int16_t CountDatabaseUsers(const QString& databasePath);
// The plain system message box; returns IDOK, IDYES, ... of the button pressed.
int AfxMessageBox(const QString& text, unsigned style = MB_OK);

#pragma once

#include <QString>

// Moves that never replace an existing file. POSIX rename() silently replaces its target; the
// program's moves must refuse instead, as the Windows moves the program was written for do, and
// report the failure so the caller can put things back.

// Moves from to to; false (and nothing changed) when to exists or the move fails. Goes through
// Platform::RenameFile, whose Linux form is RenameNoReplace.
bool MoveFileNoReplace(const QString& from, const QString& to);
// The system's no-replace rename: renameat2(RENAME_NOREPLACE), falling back to MoveFileByLink
// where the file system lacks it.
bool RenameNoReplace(const QString& from, const QString& to);
// The fallback of RenameNoReplace: link to the new name (which fails when it exists), then
// unlink the old one; on a failed unlink the new name is removed again.
bool MoveFileByLink(const QString& from, const QString& to);

// Makes the names moved into or out of folder durable: the folder itself is synced (through
// Platform::SyncFile). False when it cannot be opened or synced.
bool SyncFolder(const QString& folder);

// The rollback journal SQLite keeps beside a database file while a write is open or was cut off.
QString JournalPath(const QString& databasePath);

// Moves a database file together with its journal, so that an interrupted write can still be
// rolled back and no foreign journal is ever applied to it. Refuses when from is missing or when
// to or its journal exists. On any failure both files are back at from (false).
bool MoveDatabaseFile(const QString& from, const QString& to);
// Removes a database file and its journal; true when neither is left.
bool RemoveDatabaseFile(const QString& path);
// True when the database file or its journal exists.
bool DatabaseFileExists(const QString& path);
// The first name stem + tail, stem + "2" + tail, stem + "3" + tail, ... that no file (a link
// included) and no journal takes: where a database file is kept without replacing one kept
// earlier.
QString FreeDatabaseName(const QString& stem, const QString& tail = QString());
// The first free name for a file set aside at path: the name itself, then numbered before its
// extension ("tavik_defekt.db", "tavik_defekt2.db", ...).
QString FreeAsideName(const QString& path);
// Whether a file is kept at path or at one of its numbered names.
bool HoldsAsideName(const QString& path);

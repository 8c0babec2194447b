#pragma once

#include <QString>

// Result codes of the backup and restore routines (one table with the other routines of the data
// layer: 0 is success everywhere).
inline constexpr int kResultDone = 0;
inline constexpr int kResultChooseAgain = 1; // RestoreBackup: the operator wants another file
inline constexpr int kResultHeld = 6;        // another workstation holds the database
inline constexpr int kResultCancelled = 9;   // the operator gave up a choice or question
inline constexpr int kResultRestoreFailed = 13;
inline constexpr int kResultTargetFailed = 14; // also: the backup dialog was given up

// The uncompressed copy a backup is made from: the database as one consistent state, even while
// other workstations write (HardDiskCopy::CopyDatabase), and the copy checked as the restore
// checks a backup (CheckBackupDatabase, which rebuilds damaged indexes in it) before anything
// replaces an older backup with it. Throws DbException (damage: IsDamage(); too little room to
// check it: SQLITE_FULL); no copy is left at target then.
void WriteBackupCopy(const QString& database, const QString& target);

// Runs the backup dialog with all backup paths, unless another workstation holds the database
// or the holders cannot be counted (6, said). 14 when the dialog ended without a backup (its result 2), else 0. The dialog closes the
// database (a start that failed before leaves it open); the caller reopens it
// (OpenDatabaseChecked, which keeps a database still open).
int RunBackupDialog();

// Whether the backup dialog may compact the database it has closed: no other program holds it
// (an unknown count does not allow it either). The backup itself reads a snapshot beside them.
bool MayCompactForBackup();

// With the database closed everywhere (else 6), lets the operator choose a compressed backup and
// restores it; the file choice, opening in startFolder (the first stored backup path; empty for
// the home folder), is offered again while the restore asks for another file.
// 0 restored, 9 no file chosen, 13 the restore failed, 19 the name no longer held the closed
// library (HeldLibrary::Check).
int ChooseBackupFile(const QString& startFolder);

// Expands the backup into the working copy of the database folder (a Jet file of the Windows
// program is first read into a new database), checks the result (a readable database of this
// program, structure version not newer than this program's, room left in the database folder),
// settles whose library comes in (a backup of another library, or one of which nothing tells
// whether it is, only when staff choose so: the library it replaces is then kept aside) and only
// then puts it in the place of the database file; the old database becomes the hard-disk copy
// where the copy may take it. A backup that is refused leaves the database as it was and asks
// whether to choose another file: 1 yes, 13 no. 0 restored; 9 staff kept their library; 13 when
// the database could not be replaced. The database must be closed; the caller reopens it.
int RestoreBackup(const QString& backupFile);

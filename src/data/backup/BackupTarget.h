#pragma once

#include <QString>

#include <cstdint>

// Prepares one backup target and copies the compressed backup file of the database folder there:
// the write test (the operator may remove a write protection and try again, or give up), the
// free-space check, the copy. Returns 0 when the backup file was copied, 9 when the operator gave
// up, 14 when the target cannot take the backup. targetFolder ends with "/": the backup file name
// is appended to it directly. An older backup file on the target is replaced only once the new
// one is complete. The database folder as a target already holds the backup file: nothing is
// copied.
int CheckBackupTarget(int64_t bytesNeeded, const QString& targetFolder);

// True when targetFolder is the database folder, however its path is written (a link, "/./"): the
// backup file made there is then the target's own backup.
bool IsDatabaseFolderTarget(const QString& targetFolder);

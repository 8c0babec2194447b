/*
 * Clears the database folder of files that killed writes left, under the paths DatabaseFolderFile
 * and the copy helpers name. RemoveCopies only hands each path to
 * WholeFileWriter::RemoveLeftovers. RemoveKilledWorkingCopies removes the files itself, and then
 * only after a DatabaseClaim on the database succeeds; it then settles a rotation that was left
 * half done.
 */
#include "data/connection/LeftoverFiles.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/HardDiskCopy.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

void LeftoverFiles::RemoveCopies() {
  const QString copy = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  for (const QString& target :
       {DatabaseFolderFile(ConfigRole::WorkingCopyFile), copy, HardDiskCopy::TemporaryPath(copy),
        CopyRecord::PathFor(copy),
        HardDiskCopy::TemporaryPath(DatabaseFolderFile(ConfigRole::DatabaseFile)),
        DatabaseFolderFile(ConfigRole::CompactionFile), DatabaseFolderFile(ConfigRole::BackupFile)})
    WholeFileWriter::RemoveLeftovers(target);
}

bool LeftoverFiles::RemoveWorkingCopies() {
  // The && stops at the first failure: the converted copy is not tried while the working copy
  // stays.
  return RemoveDatabaseFile(DatabaseFolderFile(ConfigRole::WorkingCopyFile)) &&
         RemoveDatabaseFile(ConvertedCopyPath());
}

void LeftoverFiles::RemoveKilledWorkingCopies() {
  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  const QString compacted = DatabaseFolderFile(ConfigRole::CompactionFile);
  const QString copy = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  // When none of the four files exists, no claim is taken at all.
  if (!DatabaseFileExists(workingCopy) && !DatabaseFileExists(ConvertedCopyPath()) &&
      !DatabaseFileExists(compacted) && !DatabaseFileExists(OlderCopyOf(copy)))
    return;
  // Restore, backup, merge, compaction and every rotation of the files each hold or claim the
  // database while their files are in use.
  const DatabaseClaim claim(DatabaseFolderFile(ConfigRole::DatabaseFile));
  // Held, claimed elsewhere or unknown: nothing is removed.
  if (claim.Result() != DatabaseClaim::State::Claimed) return;
  RemoveWorkingCopies();
  RemoveDatabaseFile(compacted);
  SettleKilledRotation(copy);
}

void LeftoverFiles::SettleKilledRotation(const QString& hardDiskCopy) {
  const QString older = OlderCopyOf(hardDiskCopy);
  if (!DatabaseFileExists(older)) return;
  if (DatabaseFileExists(hardDiskCopy))
    RemoveDatabaseFile(older);
  else
    MoveDatabaseFile(older, hardDiskCopy);
}

#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/HardDiskCopy.h"
#include "platform/AccessRefusal.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

QString LibraryAccessRefusal(const QString& folder) {
  for (const QString& path :
       {SettingsFilePath(folder), QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile))}) {
    if (const QString refusal = AccessRefusal::For(path); !refusal.isEmpty()) return refusal;
  }
  return QString();
}

QString DatabaseBeside(const QString& path) {
  return QFileInfo(path).dir().filePath(ConfigString(ConfigRole::DatabaseFile));
}

QString HardDiskCopyBeside(const QString& database) {
  return QFileInfo(database).dir().filePath(ConfigString(ConfigRole::HardDiskCopyFile));
}

void RemoveLeftoverCopies() {
  for (const QString& target :
       {DatabaseFolderFile(ConfigRole::WorkingCopyFile),
        DatabaseFolderFile(ConfigRole::HardDiskCopyFile),
        HardDiskCopy::TemporaryPath(DatabaseFolderFile(ConfigRole::HardDiskCopyFile)),
        CopyRecord::PathFor(DatabaseFolderFile(ConfigRole::HardDiskCopyFile)),
        HardDiskCopy::TemporaryPath(DatabaseFolderFile(ConfigRole::DatabaseFile)),
        DatabaseFolderFile(ConfigRole::CompactionFile), DatabaseFolderFile(ConfigRole::BackupFile)})
    WholeFileWriter::RemoveLeftovers(target);
}

QString ConvertedCopyPath() {
  return DatabaseFolderFile(ConfigRole::WorkingCopyFile) + QStringLiteral(".sqlite");
}

bool RemoveWorkingCopies() {
  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  return RemoveDatabaseFile(workingCopy) && RemoveDatabaseFile(ConvertedCopyPath());
}

void RemoveKilledWorkingCopies() {
  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  const QString compacted = DatabaseFolderFile(ConfigRole::CompactionFile);
  const QString copy = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  if (!DatabaseFileExists(workingCopy) && !DatabaseFileExists(ConvertedCopyPath()) &&
      !DatabaseFileExists(compacted) &&
      !DatabaseFileExists(DatabaseInstaller::OlderCopyPath(copy)))
    return;
  // Restore, backup, merge, compaction and every rotation of the files each hold or claim the
  // database while their files are in use.
  const DatabaseClaim claim(DatabaseFolderFile(ConfigRole::DatabaseFile));
  if (claim.Result() != DatabaseClaim::State::Claimed) return;
  RemoveWorkingCopies();
  RemoveDatabaseFile(compacted);
  DatabaseInstaller::SettleKilledRotation(copy);
}

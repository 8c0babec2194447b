#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/HardDiskCopy.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

QString DatabaseBeside(const QString& path) {
  return QFileInfo(path).dir().filePath(ConfigString(ConfigRole::DatabaseFile));
}

std::optional<quint64> FileNumber(const QString& path) {
  struct stat file {};
  if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode))
    return std::nullopt;
  return quint64(file.st_ino);
}

void RemoveLeftoverCopies() {
  for (const QString& target :
       {DatabaseFolderFile(ConfigRole::WorkingCopyFile),
        DatabaseFolderFile(ConfigRole::HardDiskCopyFile),
        HardDiskCopy::TemporaryPath(DatabaseFolderFile(ConfigRole::HardDiskCopyFile)),
        HardDiskCopy::TemporaryPath(DatabaseFolderFile(ConfigRole::DatabaseFile)),
        DatabaseFolderFile(ConfigRole::BackupFile)})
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
  if (!DatabaseFileExists(workingCopy) && !DatabaseFileExists(ConvertedCopyPath())) return;
  // Restore, backup and merge each hold or claim the database while their copy is in use.
  const DatabaseClaim claim(DatabaseFolderFile(ConfigRole::DatabaseFile));
  if (claim.Result() == DatabaseClaim::State::Claimed) RemoveWorkingCopies();
}

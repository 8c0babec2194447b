#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"
#include "data/connection/HardDiskCopy.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

QString DatabaseBeside(const QString& path) {
  return QFileInfo(path).dir().filePath(ConfigString(ConfigRole::DatabaseFile));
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

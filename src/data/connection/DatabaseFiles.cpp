/*
 * Builds the paths of the database folder's files from their configured names, and asks of a
 * folder whether this account may read its settings file and its database.
 */
#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"
#include "platform/AccessRefusal.h"

#include <QDir>
#include <QFileInfo>

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

QString LibraryAccessRefusal(const QString& folder) {
  // The settings file is asked first, so when both files are refused, its refusal is the one
  // reported.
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

QString OlderCopyOf(const QString& hardDiskCopy) { return hardDiskCopy + QStringLiteral(".alt"); }

QString ConvertedCopyPath() {
  return DatabaseFolderFile(ConfigRole::WorkingCopyFile) + QStringLiteral(".sqlite");
}

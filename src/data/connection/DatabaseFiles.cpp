#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

QString DatabaseBeside(const QString& path) {
  return QFileInfo(path).dir().filePath(ConfigString(ConfigRole::DatabaseFile));
}

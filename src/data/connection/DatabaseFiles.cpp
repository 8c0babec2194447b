#include "data/connection/DatabaseFiles.h"

#include "common/SettingsFile.h"

QString DatabaseFolderFile(ConfigRole role) {
  return g_strDatabaseFolder + u'/' + ConfigString(role);
}

#include "data/backup/BackupTarget.h"

#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "data/backup/BackupCore.h"
#include "data/connection/DatabaseFiles.h"
#include "platform/SystemServices.h"
#include "platform/WholeFileWriter.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

bool IsDatabaseFolderTarget(const QString& targetFolder) {
  const QString target = QFileInfo(targetFolder).canonicalFilePath();
  const QString databaseFolder = QFileInfo(DatabaseFolderFile(ConfigRole::BackupFile)).path();
  return !target.isEmpty() && target == QFileInfo(databaseFolder).canonicalFilePath();
}

int CheckBackupTarget(int64_t bytesNeeded, const QString& targetFolder) {
  // The file is there already; a copy onto itself would gain nothing, and the free space would
  // count its bytes twice.
  if (IsDatabaseFolderTarget(targetFolder)) return kResultDone;
  while (IsFolderReadOnly(targetFolder)) {
    const int answer = MessageQuestion::Ask(
        u"Auf '"_s + targetFolder +
            u"' kann nicht geschrieben werden. Muß möglicherweise ein Schreibschutz entfernt "
            u"werden ?"_s,
        u"Abbruch"_s, u"Neuer Versuch"_s);
    if (answer != 2) return kResultCancelled;
  }

  const int64_t freeBytes = GetDiskFree(targetFolder);
  if (freeBytes >= 0 && freeBytes < bytesNeeded) {
    MessageQuestion::Ask(u"Auf '"_s + targetFolder +
                             u"' ist nicht genug Speicherplatz vorhanden um die Datenbank zu "
                             u"sichern."_s,
                         u"OK"_s);
    return kResultTargetFailed;
  }

  const QString target = targetFolder + ConfigString(ConfigRole::BackupFile);
  // The old backup on the target stays until the new one is written whole and synced, so a
  // medium that fills up or is pulled out never costs the last good backup. A backup in a
  // database's folder takes that database's group and permissions.
  if (!WholeFileWriter::CopyFile(DatabaseFolderFile(ConfigRole::BackupFile), target, true,
                                 DatabaseBeside(target)))
    return kResultTargetFailed;
  return kResultDone;
}

/*
 * Uses the asked path, cleaned, only when it is absolute and exists; otherwise the home folder.
 */
#include "ui/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace FileDialogFolder {

QString StartAt(const QString& asked) {
  const QFileInfo info(asked);
  if (!asked.isEmpty() && info.isAbsolute() && info.exists()) return QDir::cleanPath(asked);
  return QDir::homePath();
}

} // namespace FileDialogFolder

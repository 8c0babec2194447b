#include "data/connection/DatabaseInstaller.h"

#include "platform/FileMoves.h"

#include <QFileInfo>

DatabaseInstaller::FileOps DatabaseInstaller::SystemFileOps() {
  return {RemoveDatabaseFile, MoveDatabaseFile};
}

DatabaseInstaller::DatabaseInstaller(FileOps ops) : m_ops(std::move(ops)) {}

DatabaseInstaller::Result DatabaseInstaller::Install(const QString& newFile,
                                                     const QString& database,
                                                     const QString& hardDiskCopy) {
  if (!m_ops.remove(hardDiskCopy)) return Result::OldKept;
  const bool hadDatabase = QFileInfo(database).isFile();
  if (hadDatabase) {
    if (!m_ops.move(database, hardDiskCopy)) return Result::OldKept;
  } else if (!m_ops.remove(database)) {
    // A journal without its database would be applied to the new file.
    return Result::OldKept;
  }
  if (m_ops.move(newFile, database)) return Result::Installed;
  if (!hadDatabase || m_ops.move(hardDiskCopy, database)) return Result::OldKept;
  return Result::OldLost;
}

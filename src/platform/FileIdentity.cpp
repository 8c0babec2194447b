/*
 * Takes device and inode number from stat, which follows links, and gives nothing unless a regular
 * file results.
 */
#include "platform/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileIdentity> FileIdentity::Of(const QString& path) {
  struct stat file {};
  if (::stat(QFile::encodeName(path).constData(), &file) != 0 || !S_ISREG(file.st_mode))
    return std::nullopt;
  return FileIdentity{uint64_t(file.st_dev), uint64_t(file.st_ino)};
}

#pragma once

#include <QFile>
#include <QString>

#include <optional>
#include <ostream>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Who owns a file and what its permission bits (set-id bits included) allow, for tests of what
// the files the program makes beside a shared database look like.
struct FileOwnership {
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  bool operator==(const FileOwnership&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FileOwnership& file) {
  return out << "owner " << file.owner << ", group " << file.group << ", mode 0" << std::oct
             << file.mode << std::dec;
}

// The file's own (a link is not followed); nullopt when it does not exist.
inline std::optional<FileOwnership> OwnershipOf(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return FileOwnership{info.st_uid, info.st_gid, static_cast<mode_t>(info.st_mode & 07777)};
}

// An ownership with mode that a test can give its files: as root another owner and group (ids no
// account of the system has), so that taking them over shows; elsewhere the test's own.
inline FileOwnership OtherOwnership(mode_t mode) {
  if (::geteuid() == 0) return FileOwnership{61990, 61991, mode};
  return FileOwnership{::geteuid(), ::getegid(), mode};
}

// Gives path the ownership; false when that failed.
inline bool GiveOwnership(const QString& path, const FileOwnership& ownership) {
  const QByteArray name = QFile::encodeName(path);
  return ::chown(name.constData(), ownership.owner, ownership.group) == 0 &&
         ::chmod(name.constData(), ownership.mode) == 0;
}

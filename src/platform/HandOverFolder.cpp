#include "platform/HandOverFolder.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr char kFolderPrefix[] = "tavik-handover-";
// A start clearing leftovers may take a new folder away before its lock is set: then another.
constexpr int kAttempts = 8;

// Opens a folder without following a link and without waiting on anything that is no folder.
int OpenFolderAt(int parentFd, const char* name) {
  return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Removes the files and links in the folder (a link itself, never what it points to). The
// reader program writes no folders into it; one found there stays, and so does the folder.
void RemoveContents(int folderFd) {
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return;
  DIR* list = ::fdopendir(listFd);
  if (!list) {
    ::close(listFd);
    return;
  }
  ::rewinddir(list);
  std::vector<QByteArray> names;
  while (const dirent* entry = ::readdir(list))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  ::closedir(list);
  for (const QByteArray& name : names)
    ::unlinkat(folderFd, name.constData(), 0);
}

} // namespace

HandOverFolder::HandOverFolder(const QString& parent) {
  int error = 0;
  for (int attempt = 0; attempt < kAttempts && m_fd < 0; ++attempt) {
    QByteArray path = QFile::encodeName(parent) + '/' + kFolderPrefix + "XXXXXX";
    if (!::mkdtemp(path.data())) {
      error = errno;
      break;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    error = errno;
    if (fd < 0) continue;
    struct stat folder {};
    // A start that took the folder away did so under the lock: once the lock is held here, a
    // folder that is gone has no links left.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &folder) == 0 && folder.st_nlink > 0) {
      m_fd = fd;
      m_path = QFile::decodeName(path);
    } else {
      error = errno;
      ::close(fd);
    }
  }
  if (m_fd >= 0) return;
  m_error = error == ENOSPC || error == EDQUOT
                ? FullText(parent)
                : u"Im Ordner für temporäre Dateien '"_s + parent +
                      u"' kann kein Ordner angelegt werden ("_s +
                      QString::fromLocal8Bit(std::strerror(error)) + u")."_s;
}

HandOverFolder::~HandOverFolder() {
  if (m_fd < 0) return;
  RemoveContents(m_fd);
  ::rmdir(QFile::encodeName(m_path).constData());
  ::close(m_fd);
}

int HandOverFolder::ClearLeftovers(const QString& parent) {
  const int parentFd =
      ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return 0;
  std::vector<QByteArray> names;
  if (const int listFd = ::dup(parentFd); listFd >= 0) {
    if (DIR* list = ::fdopendir(listFd)) {
      while (const dirent* entry = ::readdir(list))
        if (std::strncmp(entry->d_name, kFolderPrefix, sizeof(kFolderPrefix) - 1) == 0)
          names.emplace_back(entry->d_name);
      ::closedir(list);
    } else {
      ::close(listFd);
    }
  }
  int removed = 0;
  for (const QByteArray& name : names) {
    const int fd = OpenFolderAt(parentFd, name.constData());
    if (fd < 0) continue;
    struct stat folder {};
    struct stat named {};
    // Only this user's folders whose program has ended: its lock went with it.
    if (::fstat(fd, &folder) == 0 && folder.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      RemoveContents(fd);
      // The name still leads to the folder emptied here (no other user can rename it).
      if (::fstatat(parentFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          named.st_dev == folder.st_dev && named.st_ino == folder.st_ino &&
          ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
        ++removed;
    }
    ::close(fd);
  }
  ::close(parentFd);
  return removed;
}

QString HandOverFolder::FullText(const QString& parent) {
  return u"Der Ordner für temporäre Dateien '"_s + parent +
         u"' ist voll. Bitte schaffen Sie dort Platz und versuchen Sie es noch einmal."_s;
}

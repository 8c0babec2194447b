/*
 * Keeps an anonymous memfd, closed with the object, that other code opens by its /proc/self/fd
 * path and that is read back whole.
 */
#include "platform/MemoryFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// MFD_CLOEXEC keeps the descriptor out of started programs; on failure m_fd is -1.
MemoryFile::MemoryFile() : m_fd(::memfd_create("tavik", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile() {
  if (m_fd >= 0) ::close(m_fd);
}

QString MemoryFile::Path() const {
  return QStringLiteral("/proc/self/fd/") + QString::number(m_fd);
}

std::optional<QByteArray> MemoryFile::ReadAll() const {
  struct stat info {};
  if (m_fd < 0 || ::fstat(m_fd, &info) != 0) return std::nullopt;
  QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), done);
    if (got <= 0) return std::nullopt;
    done += got;
  }
  return bytes;
}

#include "platform/DatabaseLockFile.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct flock SlotRange(short type, off_t start, off_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  range.l_pid = 0; // required by open-file-description locks
  return range;
}

} // namespace

DatabaseLockFile::DatabaseLockFile(const QString& databasePath)
    : m_lockPath(LockPathFor(databasePath)) {}

DatabaseLockFile::~DatabaseLockFile() { Release(); }

QString DatabaseLockFile::LockPathFor(const QString& databasePath) {
  return databasePath + u".lck"_s;
}

int16_t DatabaseLockFile::CountHolders(const QString& databasePath) {
  const QByteArray path = QFile::encodeName(LockPathFor(databasePath));
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  // One query per slot: a query over a range reports some conflicting lock, not the first.
  int16_t count = 0;
  for (int slot = 0; slot < SlotCount; ++slot) {
    struct flock range = SlotRange(F_WRLCK, off_t{slot} * SlotSize, SlotSize);
    if (::fcntl(fd, F_OFD_GETLK, &range) != 0) {
      count = -1;
      break;
    }
    if (range.l_type != F_UNLCK) ++count;
  }
  ::close(fd);
  return count;
}

bool DatabaseLockFile::Acquire(const QString& holderName) {
  if (IsHeld()) return true;
  const QByteArray path = QFile::encodeName(m_lockPath);
  // Close-on-exec: a program started from here must not inherit (and so keep) the slot.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  for (int slot = 0; slot < SlotCount; ++slot) {
    struct flock range = SlotRange(F_WRLCK, off_t{slot} * SlotSize, SlotSize);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
      if (errno == EAGAIN || errno == EACCES) continue; // held by another
      break;                                            // the file system refuses locks
    }
    QByteArray record = holderName.toUtf8().left(SlotSize - 1);
    record.append(SlotSize - record.size(), '\0');
    // The name only tells who holds the slot; the lock is what counts.
    [[maybe_unused]] const ssize_t written =
        ::pwrite(fd, record.constData(), SlotSize, off_t{slot} * SlotSize);
    m_fd = fd;
    m_slot = slot;
    return true;
  }
  ::close(fd);
  return false;
}

void DatabaseLockFile::Release() {
  if (!IsHeld()) return;
  const QByteArray empty(SlotSize, '\0');
  [[maybe_unused]] const ssize_t written =
      ::pwrite(m_fd, empty.constData(), SlotSize, off_t{m_slot} * SlotSize);
  ::close(m_fd);
  m_fd = -1;
  m_slot = -1;
}

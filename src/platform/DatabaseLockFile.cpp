#include "platform/DatabaseLockFile.h"

#include "platform/FileMoves.h"
#include "platform/SharedFileAccess.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// A new lock file, made under a name of its own and given the database's group and permissions
// (SharedFileAccess) before it takes the lock file's name, so that no holder of another account
// ever finds it without room to take a slot. -1 when the name is taken meanwhile (errno EEXIST)
// or it cannot be made.
int CreateLockFile(const QString& lockPath, const QString& databasePath) {
  QByteArray pattern = QFile::encodeName(lockPath + u".XXXXXX"_s);
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  const QString failure = SharedFileAccess::For(lockPath, databasePath).Give(fd, lockPath);
  if (RenameNoReplace(QFile::decodeName(pattern), lockPath)) {
    SharedFileAccess::Tell(failure);
    return fd;
  }
  const int renameError = errno;
  const QFileInfo taken(lockPath);
  const int error = taken.isSymLink() || taken.exists() ? EEXIST : renameError;
  ::close(fd);
  ::unlink(pattern.constData());
  errno = error;
  return -1;
}

// Opens the lock file of the database without following a link: a planted link would make the
// slots' writes land in whatever file it points to. Anything but a plain file is refused (-1,
// errno EINVAL).
int OpenLockFile(const QString& databasePath, bool create) {
  const QString lockPath = DatabaseLockFile::LockPathFor(databasePath);
  const QByteArray path = QFile::encodeName(lockPath);
  const int access = create ? O_RDWR : O_RDONLY;
  int fd = ::open(path.constData(), access | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    fd = CreateLockFile(lockPath, databasePath);
    // Another holder created it meanwhile.
    if (fd < 0 && errno == EEXIST) fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return -1;
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The byte behind the slots that a claim locks.
constexpr off_t kClaimOffset = off_t{DatabaseLockFile::SlotCount} * DatabaseLockFile::SlotSize;

} // namespace

DatabaseLockFile::DatabaseLockFile(const QString& databasePath) : m_databasePath(databasePath) {}

DatabaseLockFile::~DatabaseLockFile() {
  Release();
  Unclaim();
}

QString DatabaseLockFile::LockPathFor(const QString& databasePath) {
  return databasePath + u".lck"_s;
}

int16_t DatabaseLockFile::CountHolders(const QString& databasePath) {
  const int fd = OpenLockFile(databasePath, false);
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
  // Close-on-exec: a program started from here must not inherit (and so keep) the slot.
  const int fd = OpenLockFile(m_databasePath, true);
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

bool DatabaseLockFile::IsPlanted(const QString& databasePath) {
  const QFileInfo lock(LockPathFor(databasePath));
  return lock.isSymLink() || (lock.exists() && !lock.isFile());
}

bool DatabaseLockFile::Claim() {
  if (m_claimFd >= 0) return true;
  const int fd = OpenLockFile(m_databasePath, true);
  if (fd < 0) return false;
  struct flock range = SlotRange(F_WRLCK, kClaimOffset, 1);
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    ::close(fd);
    return false;
  }
  m_claimFd = fd;
  return true;
}

void DatabaseLockFile::Unclaim() {
  if (m_claimFd < 0) return;
  ::close(m_claimFd);
  m_claimFd = -1;
}

bool DatabaseLockFile::IsClaimed(const QString& databasePath) {
  const int fd = OpenLockFile(databasePath, false);
  if (fd < 0) return errno != ENOENT;
  struct flock range = SlotRange(F_WRLCK, kClaimOffset, 1);
  const bool claimed = ::fcntl(fd, F_OFD_GETLK, &range) != 0 || range.l_type != F_UNLCK;
  ::close(fd);
  return claimed;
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

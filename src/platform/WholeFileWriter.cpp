#include "platform/WholeFileWriter.h"

#include "platform/FileMoves.h"
#include "platform/Platform.h"
#include "platform/SharedFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kCopyBlock = 64 * 1024;

// The folder's entry of the renamed file reaches the disk only when the folder is synced too.
void SyncFolderOf(const QString& path) { SyncFolder(QFileInfo(path).absolutePath()); }

// Tries for a new temporary file: a start may clear one made in the moment before it was locked.
constexpr int kOpenAttempts = 8;

// A lock on the whole file, of the open file description (so a second descriptor of it, and not
// the process, holds it; it also holds against the same program's other descriptors).
bool LockWhole(int fd, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Write-locks the temporary file just made at path for as long as it is written, so that
// RemoveLeftovers, which locks before it removes, never takes it. False when a clearing took it
// between its making and the lock. A file system without locks lets the write go on unlocked; its
// files are never cleared either.
bool HoldWhileWritten(int fd, const QByteArray& path) {
  if (!LockWhole(fd, F_WRLCK)) return errno != EAGAIN && errno != EACCES;
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && SameFile(held, named);
}

// A name mkostemp gives for target: its name, ".", six letters or digits.
bool IsTemporaryName(const QString& name, const QString& target) {
  if (name.size() != target.size() + 7 || !name.startsWith(target + u'.')) return false;
  return std::all_of(name.end() - 6, name.end(), [](QChar c) {
    return c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  });
}

} // namespace

WholeFileWriter::WholeFileWriter(QString target, QString database, Readers readers)
    : m_target(std::move(target)), m_database(std::move(database)), m_readers(readers) {}

WholeFileWriter::~WholeFileWriter() { Discard(); }

bool WholeFileWriter::Open() {
  Discard();
  m_failed = false;
  if (Platform::Instance().IsFileReadOnly(m_target)) {
    errno = EACCES;
    return false;
  }
  for (int attempt = 0; attempt < kOpenAttempts && m_fd < 0; ++attempt) {
    QByteArray pattern = QFile::encodeName(m_target + u".XXXXXX"_s);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    if (HoldWhileWritten(fd, pattern)) {
      m_fd = fd;
      m_temporary = QFile::decodeName(pattern);
    } else {
      ::close(fd);
    }
  }
  if (m_fd < 0) return false;
  // mkostemp creates the file for its owner only; it gets its own before it takes its name.
  SharedFileAccess access = SharedFileAccess::For(m_target, m_database);
  if (m_readers == Readers::Everyone) access.ReadableByEveryone();
  m_accessFailure = access.Give(m_fd, m_target);
  return true;
}

bool WholeFileWriter::Write(const char* data, int64_t size) {
  if (m_fd < 0 || m_failed) return false;
  if (size > 0 && !Platform::Instance().WriteFileBytes(m_fd, data, size)) {
    // The partial file goes at once; the target stays as it was. The caller may still name why
    // the write failed.
    const int error = errno;
    m_failed = true;
    Discard();
    errno = error;
  }
  return !m_failed;
}

bool WholeFileWriter::Commit(bool replace) {
  if (m_fd < 0 || m_failed) {
    Discard();
    return false;
  }
  Platform& platform = Platform::Instance();
  const bool synced = platform.SyncFile(m_fd);
  // A second descriptor keeps the lock until the file has its name.
  const int held = ::dup(m_fd);
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  const bool renamed = synced && closed && platform.RenameFile(m_temporary, m_target, replace);
  if (held >= 0) ::close(held);
  if (!renamed) {
    const int error = errno;
    Discard();
    errno = error;
    return false;
  }
  m_temporary.clear();
  SyncFolderOf(m_target);
  SharedFileAccess::Tell(m_accessFailure);
  m_accessFailure.clear();
  return true;
}

void WholeFileWriter::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.isEmpty()) QFile::remove(m_temporary);
  m_temporary.clear();
  m_accessFailure.clear();
}

int WholeFileWriter::RemoveLeftovers(const QString& target) {
  const QFileInfo targetInfo(target);
  const QString folder = targetInfo.absolutePath();
  const QString targetName = targetInfo.fileName();
  const int folderFd =
      ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return 0;
  int removed = 0;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!IsTemporaryName(name, targetName)) continue;
    const QByteArray encoded = QFile::encodeName(name);
    const int fd =
        ::openat(folderFd, encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    // Only a file no writer holds, and still the one locked here when it goes.
    if (LockWhole(fd, F_RDLCK) && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::fstatat(folderFd, encoded.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(held, named) && ::unlinkat(folderFd, encoded.constData(), 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::close(folderFd);
  return removed;
}

bool WholeFileWriter::WriteFile(const QString& target, const QByteArray& bytes, bool replace,
                                const QString& database) {
  WholeFileWriter writer(target, database);
  return writer.Open() && writer.Write(bytes) && writer.Commit(replace);
}

bool WholeFileWriter::CopyFile(const QString& source, const QString& target, bool replace,
                               const QString& database) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  WholeFileWriter out(target, database);
  if (!out.Open()) return false;
  // One buffer for the whole copy: a fresh block per read would cost an allocation each.
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const qint64 got = in.read(block.data(), kCopyBlock);
    if (got < 0) return false; // the writer removes its temporary file
    if (got == 0) break;
    if (!out.Write(block.data(), got)) return false;
  }
  return out.Commit(replace);
}

#include "platform/WholeFileWriter.h"

#include "platform/FileMoves.h"
#include "platform/Platform.h"
#include "platform/SharedFileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kCopyBlock = 64 * 1024;

// The folder's entry of the renamed file reaches the disk only when the folder is synced too.
void SyncFolderOf(const QString& path) { SyncFolder(QFileInfo(path).absolutePath()); }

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
  QByteArray pattern = QFile::encodeName(m_target + u".XXXXXX"_s);
  m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (m_fd < 0) return false;
  m_temporary = QFile::decodeName(pattern);
  // mkostemp creates the file for its owner only; it gets its own before it takes its name.
  SharedFileAccess access = SharedFileAccess::For(m_target, m_database);
  if (m_readers == Readers::Everyone) access.ReadableByEveryone();
  m_accessFailure = access.Give(m_fd, m_target);
  return true;
}

bool WholeFileWriter::Write(const char* data, int64_t size) {
  if (m_fd < 0 || m_failed) return false;
  if (size > 0 && !Platform::Instance().WriteFileBytes(m_fd, data, size)) {
    // The partial file goes at once; the target stays as it was.
    m_failed = true;
    Discard();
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
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  if (!synced || !closed || !platform.RenameFile(m_temporary, m_target, replace)) {
    Discard();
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

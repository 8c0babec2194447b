#include "data/connection/HardDiskCopy.h"

#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCopyBlock = 1 << 20;

[[noreturn]] void FailWrite(const QString& target) { throw FileFailure::OfLastFileStep(target); }

// Reads the database source whole as one state of the file and gives its bytes block by block to
// take (which returns false when it could not take them): a read transaction is held for the
// whole read, so other holders may read meanwhile while their commits wait. The digest is made
// only when asked for.
HardDiskCopy::Contents ReadWhole(const QString& source, bool digest,
                                 const std::function<bool(const char*, int)>& take) {
  Database from;
  from.Open(source, false);
  // The read transaction holds a shared lock for the whole read from its first read on: a hot
  // journal is rolled back before it, and no other holder can write while the bytes are read.
  // Damage is not looked for here: every caller judges what was read before it is used.
  from.ExecuteNative(u"BEGIN"_s);
  from.ExecuteNative(u"SELECT count(*) FROM sqlite_master"_s);
  sqlite3_file* file = LibraryStamp::OpenFileOf(from);
  sqlite3_int64 size = 0;
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfOpenFile(file);
  if (!stamp || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR_READ)), SQLITE_IOERR_READ);
  HardDiskCopy::Contents contents{*stamp, size, {}};
  QCryptographicHash hash(QCryptographicHash::Blake2b_256);
  std::vector<char> block(kCopyBlock);
  for (sqlite3_int64 offset = 0; offset < size; offset += kCopyBlock) {
    const int length = static_cast<int>(std::min<sqlite3_int64>(kCopyBlock, size - offset));
    const int read = file->pMethods->xRead(file, block.data(), length, offset);
    if (read != SQLITE_OK) throw DbException(QString::fromUtf8(sqlite3_errstr(read)), read);
    if (digest) hash.addData(QByteArrayView(block.data(), length));
    if (!take(block.data(), length)) return contents;
  }
  from.ExecuteNative(u"COMMIT"_s);
  if (digest) contents.digest = hash.result();
  return contents;
}

// Copies source to target as ReadWhole reads it; target is as it was when this throws.
HardDiskCopy::Contents CopyWhole(const QString& source, const QString& target, bool digest) {
  // The engine never writes the target, so a journal beside it is foreign and would be rolled
  // into the copy at its first open.
  const QString journal = JournalPath(target);
  if (QFileInfo::exists(journal) && !QFile::remove(journal))
    throw DbException(u"Die Datei '"_s + journal + u"' konnte nicht gelöscht werden."_s);
  // Made first, with the group and permissions of the database beside it; what of them cannot be
  // given is told once the copy has taken its name, after the read lock is given back (a message
  // under it would keep the other holders' commits waiting).
  WholeFileWriter out(target, DatabaseBeside(target));
  if (!out.Open()) FailWrite(target);
  bool written = true;
  const HardDiskCopy::Contents contents =
      ReadWhole(source, digest, [&out, &written](const char* bytes, int length) {
        written = out.Write(bytes, length);
        return written;
      });
  if (!written || !out.Commit()) FailWrite(target);
  return contents;
}

} // namespace

QString HardDiskCopy::TemporaryPath(const QString& target) { return target + u".tmp"_s; }

void HardDiskCopy::CopyDatabase(const QString& source, const QString& target) {
  CopyWhole(source, target, false);
}

HardDiskCopy::Contents HardDiskCopy::ReadContents(const QString& database) {
  return ReadWhole(database, true, [](const char*, int) { return true; });
}

std::optional<HardDiskCopy::Contents>
HardDiskCopy::Refresh(const QString& database, const QString& copy,
                      const std::function<bool()>& stillTheFile) {
  if (stillTheFile && !stillTheFile()) return std::nullopt;
  // Judged once written, from the disk, before it takes the copy's name.
  const QString written = TemporaryPath(copy);
  const Contents contents = CopyWhole(database, written, true);
  if (LibraryVerdict::Of(written, LibraryVerdict::Mend::No) != LibraryVerdict::State::Sound) {
    RemoveDatabaseFile(written);
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
  }
  // The copy read the file the caller judged only when the name held it before and after.
  if (stillTheFile && !stillTheFile()) {
    RemoveDatabaseFile(written);
    return std::nullopt;
  }
  if (!Platform::Instance().RenameFile(written, copy, true)) {
    const DbException failure = FileFailure::OfLastFileStep(copy);
    RemoveDatabaseFile(written);
    throw failure;
  }
  return contents;
}

bool HardDiskCopy::IsSound(const QString& copy) {
  // The engine reads an empty file as an empty database: it holds no library to write back.
  if (QFileInfo(copy).size() == 0) return false;
  try {
    return LibraryVerdict::Of(copy, LibraryVerdict::Mend::No) == LibraryVerdict::State::Sound;
  } catch (const DbException&) {
    // A copy that cannot be read now cannot be promised.
    return false;
  }
}

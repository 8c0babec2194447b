/*
 * Keeps the one-line record beside the hard-disk copy and reads it back. RecordText writes the
 * verdict's generation, the file's device and inode, the header stamp, the size, the digest in hex
 * ("-" for none) and the history mark; ReadRecord parses that line and refuses anything of another
 * generation or with a field that does not parse. Keep and Renew write through WriteRecord, which
 * forgets the record when writing fails. Compare, Recorded, RecordedFile and LeftUnderTheName only
 * read it, and CarryOn forwards its state to a file about to take the database's name.
 */
#include "data/connection/CopyRecord.h"

#include "data/connection/DatabaseFiles.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryStamp.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One parsed record; an empty digest means a renewed record that vouches for no bytes.
struct RecordedCopy {
  FileIdentity file;
  HardDiskCopy::Contents contents;
  int64_t mark = 0; // the library's state; 0 in a record an earlier version wrote
};

// Stands for the digest of a record that vouches for no bytes (Renew).
const QByteArray kNoDigest = QByteArrayLiteral("-");

// The verdict's generation first: a record of another one's judgement is no record.
QByteArray RecordText(const FileIdentity& file, const HardDiskCopy::Contents& contents,
                      int64_t mark) {
  // An empty digest is written as "-" so that every record keeps the same number of fields.
  return QByteArray::number(LibraryVerdict::kGeneration) + ' ' + QByteArray::number(file.device) +
         ' ' + QByteArray::number(file.inode) + ' ' + QByteArray::number(contents.stamp.library) +
         ' ' + QByteArray::number(contents.stamp.changes) + ' ' +
         QByteArray::number(contents.size) + ' ' +
         (contents.digest.isEmpty() ? kNoDigest : contents.digest.toHex()) + ' ' +
         QByteArray::number(mark) + '\n';
}

std::optional<RecordedCopy> ReadRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // At most 256 bytes are read, and trimming drops the newline: eight fields from this version,
  // seven from an earlier one without the mark.
  QList<QByteArray> fields = file.read(256).trimmed().split(' ');
  if ((fields.size() != 7 && fields.size() != 8) ||
      fields.takeFirst() != QByteArray::number(LibraryVerdict::kGeneration))
    return std::nullopt;
  RecordedCopy record;
  // All five numbers must parse; one unreadable field makes the whole record count as none.
  bool read[5] = {};
  record.file.device = fields[0].toULongLong(&read[0]);
  record.file.inode = fields[1].toULongLong(&read[1]);
  record.contents.stamp.library = fields[2].toUInt(&read[2]);
  record.contents.stamp.changes = fields[3].toUInt(&read[3]);
  record.contents.size = fields[4].toLongLong(&read[4]);
  for (const bool number : read)
    if (!number) return std::nullopt;
  // After the generation is taken, seven fields remain only when the mark was written, and it
  // stands last (fields[6]); with six the mark stays 0.
  if (fields.size() == 7) {
    bool mark = false;
    record.mark = fields[6].toLongLong(&mark);
    if (!mark) return std::nullopt;
  }
  if (fields[5] == kNoDigest) return record;
  record.contents.digest = QByteArray::fromHex(fields[5]);
  // A digest that decodes to nothing is refused, since an empty digest would read as a renewed
  // record.
  if (record.contents.digest.isEmpty()) return std::nullopt;
  return record;
}

bool SameStamp(const LibraryStamp& a, const LibraryStamp& b) {
  return a.library == b.library && a.changes == b.changes;
}

} // namespace

QString CopyRecord::PathFor(const QString& copy) { return copy + u".geprueft"_s; }

void CopyRecord::Forget(const QString& copy) { QFile::remove(PathFor(copy)); }

namespace {

// The mark of the state the file at path stands at; 0 without a history.
int64_t MarkOf(const QString& path) {
  const std::optional<LibraryHistory> history = LibraryHistory::Of(path);
  return history ? history->Last().mark : 0;
}

void WriteRecord(const QString& copy, const FileIdentity& library,
                 const HardDiskCopy::Contents& copied, int64_t mark) {
  // On failure the record is removed too, so that no earlier record keeps vouching for a copy just
  // refreshed.
  if (!WholeFileWriter::WriteFile(CopyRecord::PathFor(copy), RecordText(library, copied, mark),
                                  true, DatabaseBeside(copy)))
    CopyRecord::Forget(copy);
}

} // namespace

void CopyRecord::Keep(const QString& copy, const FileIdentity& library,
                      const HardDiskCopy::Contents& copied) {
  // The copy was just made from the library: it stands at the library's state.
  WriteRecord(copy, library, copied, MarkOf(copy));
}

CopyRecord::Library CopyRecord::Compare(const QString& path, const QString& copy) {
  const std::optional<RecordedCopy> record = ReadRecord(PathFor(copy));
  // A record renewed at an install vouches for no bytes: the file is judged.
  if (!record || record->contents.digest.isEmpty() || FileIdentity::Of(path) != record->file)
    return Library::Unknown;
  // The header as the disk holds it now: a hot journal may still hold an older one, which the
  // engine's read below finds.
  const std::optional<LibraryStamp> onDisk = LibraryStamp::OfFile(path);
  // The header read straight from the disk costs little, so a commit since the close is caught
  // before the whole file is read for its digest.
  if (!onDisk || !SameStamp(*onDisk, record->contents.stamp)) return Library::Unknown;
  const HardDiskCopy::Contents now = HardDiskCopy::ReadContents(path);
  // The engine's read may roll back a hot journal and find another header; that is no longer the
  // recorded state.
  if (!SameStamp(now.stamp, record->contents.stamp)) return Library::Unknown;
  // Same stamp, size and digest: the bytes judged sound. Same stamp with other bytes: changed
  // without a commit.
  return now.size == record->contents.size && now.digest == record->contents.digest
             ? Library::AsJudged
             : Library::ChangedUncommitted;
}

std::optional<LibraryStamp> CopyRecord::Recorded(const QString& copy) {
  const std::optional<RecordedCopy> record = ReadRecord(PathFor(copy));
  return record ? std::optional<LibraryStamp>(record->contents.stamp) : std::nullopt;
}

std::optional<FileIdentity> CopyRecord::RecordedFile(const QString& copy) {
  const std::optional<RecordedCopy> record = ReadRecord(PathFor(copy));
  return record ? std::optional<FileIdentity>(record->file) : std::nullopt;
}

bool CopyRecord::LeftUnderTheName(const QString& database, const QString& copy) {
  const std::optional<RecordedCopy> record = ReadRecord(PathFor(copy));
  // A mark of 0 comes from a record that names no state, so it never claims the file.
  if (!record || record->mark == 0 || FileIdentity::Of(database) != record->file) return false;
  const std::optional<LibraryHistory> history = LibraryHistory::Of(database);
  return history && history->Passes({record->mark, record->contents.stamp.changes});
}

void CopyRecord::CarryOn(const QString& file, const QString& copy,
                         std::initializer_list<std::optional<LibraryStamp>> states) {
  // Without a record only the given states count; states that are nothing are skipped.
  bool carried = true;
  if (const std::optional<LibraryStamp> recorded = Recorded(copy))
    carried = LibraryStamp::CarryOn(file, *recorded);
  for (const std::optional<LibraryStamp>& state : states)
    if (state) carried = LibraryStamp::CarryOn(file, *state) && carried;
  if (!carried) Forget(copy);
}

void CopyRecord::Renew(const QString& copy, const QString& library) {
  const std::optional<FileIdentity> file = FileIdentity::Of(library);
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfFile(library);
  if (!file || !stamp) {
    Forget(copy);
    return;
  }
  // The library's current size and an empty digest (written as "-"), at the mark of the library's
  // own history.
  WriteRecord(copy, *file, {*stamp, QFileInfo(library).size(), QByteArray()}, MarkOf(library));
}

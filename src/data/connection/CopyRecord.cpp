#include "data/connection/CopyRecord.h"

#include "data/connection/DatabaseFiles.h"
#include "data/connection/HardDiskCopy.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtEndian>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The library's file: its inode number, and where the file system keeps it its time of birth,
// as a file made later under a number given back has another.
struct FileIdentity {
  quint64 number = 0;
  qint64 born = -1;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const QString& path) {
  const std::optional<quint64> number = FileNumber(path);
  if (!number) return std::nullopt;
  const QDateTime born = QFileInfo(path).birthTime();
  return FileIdentity{*number, born.isValid() ? born.toMSecsSinceEpoch() : -1};
}

struct RecordedCopy {
  FileIdentity file;
  HardDiskCopy::Contents contents;
};

// The verdict's generation first: a record of another one's judgement is no record.
QByteArray RecordText(const FileIdentity& file, const HardDiskCopy::Contents& contents) {
  return QByteArray::number(LibraryVerdict::kGeneration) + ' ' + QByteArray::number(file.number) +
         ' ' + QByteArray::number(file.born) + ' ' + QByteArray::number(contents.changeCounter) +
         ' ' + QByteArray::number(contents.size) + ' ' + contents.digest.toHex() + '\n';
}

std::optional<RecordedCopy> ReadRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QList<QByteArray> fields = file.read(256).trimmed().split(' ');
  if (fields.size() != 6 || fields.takeFirst() != QByteArray::number(LibraryVerdict::kGeneration))
    return std::nullopt;
  RecordedCopy record;
  bool number = false;
  bool born = false;
  bool counter = false;
  bool size = false;
  record.file.number = fields[0].toULongLong(&number);
  record.file.born = fields[1].toLongLong(&born);
  record.contents.changeCounter = fields[2].toUInt(&counter);
  record.contents.size = fields[3].toLongLong(&size);
  record.contents.digest = QByteArray::fromHex(fields[4]);
  if (!number || !born || !counter || !size || record.contents.digest.isEmpty())
    return std::nullopt;
  return record;
}

// The change counter as the disk holds it now, without the engine: a hot journal may still hold
// an older one, which the engine's read then finds.
std::optional<quint32> ChangeCounterOnDisk(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(HardDiskCopy::kChangeCounterOffset))
    return std::nullopt;
  const QByteArray bytes = file.read(4);
  if (bytes.size() != 4) return std::nullopt;
  return qFromBigEndian<quint32>(bytes.constData());
}

} // namespace

QString CopyRecord::PathFor(const QString& copy) { return copy + u".geprueft"_s; }

void CopyRecord::RefreshCopy(const QString& library, const QString& copy) {
  const QString path = PathFor(copy);
  // A record outliving its copy would vouch for bytes the copy no longer holds.
  QFile::remove(path);
  const std::optional<FileIdentity> before = IdentityOf(library);
  const HardDiskCopy::Contents copied = HardDiskCopy::Refresh(library, copy);
  // Another file that took the library's name meanwhile is not the one copied.
  if (!before || IdentityOf(library) != before) return;
  if (!WholeFileWriter::WriteFile(path, RecordText(*before, copied), true, DatabaseBeside(library)))
    QFile::remove(path);
}

CopyRecord::Library CopyRecord::Compare(const QString& library, const QString& copy) {
  const std::optional<RecordedCopy> record = ReadRecord(PathFor(copy));
  if (!record || IdentityOf(library) != record->file ||
      ChangeCounterOnDisk(library) != record->contents.changeCounter)
    return Library::Unknown;
  const HardDiskCopy::Contents now = HardDiskCopy::ReadContents(library);
  // A hot journal rolled back gives the counter of what was last committed.
  if (now.changeCounter != record->contents.changeCounter) return Library::Unknown;
  return now.size == record->contents.size && now.digest == record->contents.digest
             ? Library::AsJudged
             : Library::ChangedUncommitted;
}

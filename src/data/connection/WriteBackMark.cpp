#include "data/connection/WriteBackMark.h"

#include "data/connection/DatabaseFiles.h"
#include "platform/FileIdentity.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The second line of a mark whose damage the check beside the work found.
const QByteArray kAfterTheStart = QByteArrayLiteral("nach-dem-start");

// The file's inode number: it stays with the file through every write, and a new file in its
// place has another while the old one exists (the program keeps every replaced database).
std::optional<quint64> FileNumber(const QString& path) {
  const std::optional<FileIdentity> file = FileIdentity::Of(path);
  return file ? std::optional<quint64>(file->inode) : std::nullopt;
}

} // namespace

QString WriteBackMark::PathFor(const QString& database) { return database + u".defekt"_s; }

bool WriteBackMark::Set(const QString& database, Found found) {
  const std::optional<quint64> number = FileNumber(database);
  const QByteArray where = found == Found::AfterTheStart ? kAfterTheStart + '\n' : QByteArray();
  return number &&
         WholeFileWriter::WriteFile(PathFor(database), QByteArray::number(*number) + '\n' + where,
                                    true, DatabaseBeside(database));
}

bool WriteBackMark::IsSet(const QString& database) {
  QFile mark(PathFor(database));
  if (!mark.open(QIODevice::ReadOnly)) return false;
  bool number = false;
  const quint64 marked = mark.readLine().trimmed().toULongLong(&number);
  mark.close();
  if (number && FileNumber(database) == marked) return true;
  Clear(database);
  return false;
}

WriteBackMark::Found WriteBackMark::WhereFound(const QString& database) {
  if (!IsSet(database)) return Found::AtTheClose;
  QFile mark(PathFor(database));
  if (!mark.open(QIODevice::ReadOnly)) return Found::AtTheClose;
  mark.readLine();
  return mark.readLine().trimmed() == kAfterTheStart ? Found::AfterTheStart : Found::AtTheClose;
}

void WriteBackMark::Clear(const QString& database) { QFile::remove(PathFor(database)); }

#include "data/connection/WriteBackMark.h"

#include "data/connection/DatabaseFiles.h"
#include "platform/FileIdentity.h"
#include "platform/WholeFileWriter.h"

#include <QCryptographicHash>
#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The second line of a mark whose damage the check beside the work found.
const QByteArray kAfterTheStart = QByteArrayLiteral("nach-dem-start");

// The damaged file as the mark names it: its inode number, which stays with the file through
// every write (a new file in its place has another while the old one exists: the program keeps
// every replaced database), and a digest of its bytes, which a file copied over it in place
// changes. Nothing when the file cannot be read.
std::optional<QByteArray> Naming(const QString& path) {
  const std::optional<FileIdentity> identity = FileIdentity::Of(path);
  QFile file(path);
  QCryptographicHash digest(QCryptographicHash::Blake2b_256);
  if (!identity || !file.open(QIODevice::ReadOnly) || !digest.addData(&file)) return std::nullopt;
  return QByteArray::number(identity->inode) + ' ' + digest.result().toHex();
}

} // namespace

QString WriteBackMark::PathFor(const QString& database) { return database + u".defekt"_s; }

bool WriteBackMark::Set(const QString& database, Found found) {
  const std::optional<QByteArray> naming = Naming(database);
  const QByteArray where = found == Found::AfterTheStart ? kAfterTheStart + '\n' : QByteArray();
  return naming && WholeFileWriter::WriteFile(PathFor(database), *naming + '\n' + where, true,
                                              DatabaseBeside(database));
}

bool WriteBackMark::IsSet(const QString& database) {
  QFile mark(PathFor(database));
  if (!mark.open(QIODevice::ReadOnly)) return false;
  const QByteArray marked = mark.readLine().trimmed();
  mark.close();
  if (!marked.isEmpty() && Naming(database) == marked) return true;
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

/*
 * Records a move's files as a JSON object whose "files" array holds each file's name, its size and
 * its SHA-256 digest in hex. Describe reads and hashes one file into an entry. Matches compares a
 * file on disk with an entry, checking the cheap size first and only then the digest. Write
 * serialises the entries in the order they were added, and Read parses them back; Read rejects the
 * whole list when any entry has an unsafe name, a missing size or a digest that is not 32 bytes.
 * An empty array reads as an empty manifest.
 */
#include "app/MoveManifest.h"

#include "platform/WholeFileWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const QString kFilesKey = u"files"_s;
const QString kNameKey = u"name"_s;
const QString kSizeKey = u"size"_s;
const QString kDigestKey = u"sha256"_s;

// Rejects empty names, "." and "..", any slash and any NUL character, so a name joined to a folder
// path always stays inside that folder.
bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') &&
         !name.contains(QChar(0));
}

} // namespace

std::optional<MoveManifest::Entry> MoveManifest::Describe(const QString& path,
                                                          const QString& name) {
  QFile file(path);
  // The isFile check turns away folders and missing paths before any read.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // addData reads the whole file. A read error makes the entry nullopt rather than a digest of
  // part of the file.
  if (!hash.addData(&file) || file.error() != QFileDevice::NoError) return std::nullopt;
  return Entry{name, file.size(), hash.result()};
}

bool MoveManifest::Matches(const QString& path, const Entry& entry) {
  // The size first: a file that grew or shrank is not read at all.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() != entry.size) return false;
  const std::optional<Entry> actual = Describe(path, entry.name);
  return actual && actual->size == entry.size && actual->digest == entry.digest;
}

bool MoveManifest::Write(const QString& path) const {
  QJsonArray files;
  for (const Entry& entry : m_entries) {
    files.append(QJsonObject{{kNameKey, entry.name},
                             {kSizeKey, entry.size},
                             {kDigestKey, QString::fromLatin1(entry.digest.toHex())}});
  }
  return WholeFileWriter::WriteFile(path, QJsonDocument(QJsonObject{{kFilesKey, files}}).toJson(),
                                    false);
}

std::optional<MoveManifest> MoveManifest::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject() || !document.object().value(kFilesKey).isArray()) return std::nullopt;
  MoveManifest manifest;
  for (const QJsonValue& value : document.object().value(kFilesKey).toArray()) {
    const QJsonObject object = value.toObject();
    // A missing or non-numeric size reads as -1 and is rejected below. Sizes travel as JSON
    // doubles.
    Entry entry{object.value(kNameKey).toString(),
                static_cast<qint64>(object.value(kSizeKey).toDouble(-1)),
                QByteArray::fromHex(object.value(kDigestKey).toString().toLatin1())};
    // One bad entry makes the whole list nullopt rather than a shorter list.
    if (!IsPlainFileName(entry.name) || entry.size < 0 || entry.digest.size() != 32)
      return std::nullopt;
    manifest.Add(std::move(entry));
  }
  return manifest;
}

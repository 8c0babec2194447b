/*
 * Parses mountinfo text into MountEntry records in the kernel's order and finds the deepest mount
 * holding a path. Fields are split on blanks before their escapes are decoded.
 */
#include "platform/MountTable.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

MountTable::MountTable(const QString& mountinfo) {
  // "id parent major:minor root mountpoint options [optional fields] - fstype source superoptions"
  const QStringList lines = mountinfo.split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    const qsizetype separator = fields.indexOf(u"-"_s);
    // The optional fields vary in number, so the file system type and source are found after the
    // "-", which must sit at index 6 or later and be followed by two fields.
    if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size()) continue;
    const QStringList device = fields[2].split(u':');
    bool majorOk = false;
    bool minorOk = false;
    MountEntry entry;
    if (device.size() == 2) {
      entry.major = device[0].toUInt(&majorOk);
      entry.minor = device[1].toUInt(&minorOk);
    }
    // A line whose major:minor is not two numbers is skipped.
    if (!majorOk || !minorOk) continue;
    entry.mountPoint = DecodeField(fields[4]);
    entry.fileSystem = DecodeField(fields[separator + 1]);
    entry.source = DecodeField(fields[separator + 2]);
    m_entries.push_back(entry);
  }
}

MountTable MountTable::ReadSystem() {
  QFile file(u"/proc/self/mountinfo"_s);
  if (!file.open(QIODevice::ReadOnly)) return MountTable(QString());
  return MountTable(QString::fromUtf8(file.readAll()));
}

const MountEntry* MountTable::FindMount(const QString& absolutePath) const {
  const MountEntry* best = nullptr;
  for (const MountEntry& entry : m_entries) {
    const QString& point = entry.mountPoint;
    const bool holds = point == u"/"_s || absolutePath == point ||
                       (absolutePath.startsWith(point) && absolutePath[point.size()] == u'/');
    // With >=, a later entry of equal length wins, which is the mount on top.
    if (holds && (best == nullptr || point.size() >= best->mountPoint.size())) best = &entry;
  }
  return best;
}

QString MountTable::DecodeField(const QString& field) {
  // The escapes stand for bytes, so they are undone before the bytes are read as UTF-8.
  const QByteArray bytes = field.toUtf8();
  QByteArray out;
  out.reserve(bytes.size());
  const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\\' && i + 3 < bytes.size() && isOctal(bytes[i + 1]) &&
        isOctal(bytes[i + 2]) && isOctal(bytes[i + 3])) {
      // For example "\040" gives 0*64+4*8+0 = 32, a blank. Three octal digits can reach 511, so a
      // code above 255 is copied as plain text.
      const int code = (bytes[i + 1] - '0') * 64 + (bytes[i + 2] - '0') * 8 + (bytes[i + 3] - '0');
      if (code < 256) {
        out += static_cast<char>(code);
        i += 3;
        continue;
      }
    }
    out += bytes[i];
  }
  return QString::fromUtf8(out);
}

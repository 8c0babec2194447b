#include "common/HelpTextFile.h"

#include "common/Conversions.h"
#include "platform/Windows1252.h"

#include <QFile>

#include <mutex>

using namespace Qt::StringLiterals;

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are not
// registered until this runs.
static void RegisterHelpResource() { Q_INIT_RESOURCE(help); }

namespace {

const QString kMarker = u"@HTID"_s;

// The id is the two characters after the marker, read as a number; more are ignored.
int16_t MarkerId(QStringView line) { return StrToShort(line.mid(kMarker.size(), 2).toString()); }

} // namespace

HelpTextFile::HelpTextFile(const QByteArray& bytes) {
  const QString text = DecodeTextFile(bytes);
  QStringList collected;
  bool inEntry = false;
  const auto finishEntry = [&] {
    if (inEntry) m_entries.last().text = collected.join(u"\r\n"_s);
    collected.clear();
  };

  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    const qsizetype next = end < 0 ? text.size() : end + 1;
    if (end < 0)
      end = text.size();
    else if (end > start && text[end - 1] == u'\r')
      --end; // CR LF ends a line like a lone LF
    const QStringView line = QStringView(text).mid(start, end - start);
    start = next;

    if (line.startsWith(kMarker)) {
      finishEntry();
      m_entries.append({MarkerId(line), QString()});
      inEntry = true;
    } else if (inEntry) {
      collected.append(line.toString());
    }
  }
  finishEntry();
}

std::optional<HelpTextFile> HelpTextFile::Open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return HelpTextFile(file.readAll());
}

QString StandardHelpTextFileName() { return u"tavikstdht.txt"_s; }

QByteArray StandardHelpTextFile() {
  static std::once_flag registered;
  std::call_once(registered, RegisterHelpResource);
  QFile file(u":/help/"_s + StandardHelpTextFileName());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

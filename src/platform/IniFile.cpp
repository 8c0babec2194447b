#include "platform/IniFile.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QMap>
#include <QPair>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The name of a "[name]" line, or a null QString for any other line.
QString SectionName(const QString& line) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(u'[')) return {};
  const qsizetype close = trimmed.indexOf(u']');
  if (close < 0) return {};
  return trimmed.mid(1, close - 1).trimmed();
}

bool IsComment(const QString& line) { return line.trimmed().startsWith(u';'); }

// Profile values enclosed in a pair of quotes are read without them, as Windows does.
QString WithoutQuotes(const QString& value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == u'"' || value.front() == u'\''))
    return value.mid(1, value.size() - 2);
  return value;
}

// The lines of a file's bytes.
QStringList LinesOf(const QByteArray& bytes) {
  QString text = DecodeTextFile(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.replace(u"\r\n"_s, u"\n"_s);
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// What the lines say as ProfileValue reads them: the keys of each section's first occurrence
// (names in lower case, as the reader ignores case and blanks) with their first values, blanks
// and a pair of quotes around them removed. Comments, blank lines and the spelling of the lines
// say nothing.
QMap<QPair<QString, QString>, QString> SettingsOf(const QStringList& lines) {
  QMap<QPair<QString, QString>, QString> settings;
  QStringList sections;
  QString section;
  bool read = false; // keys before the first section, and of a repeated section, are not read
  for (const QString& line : lines) {
    if (const QString name = SectionName(line); !name.isNull()) {
      section = name.toLower();
      read = !sections.contains(section);
      sections.append(section);
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (!read || eq < 0 || IsComment(line)) continue;
    const QPair<QString, QString> key{section, line.left(eq).trimmed().toLower()};
    if (!settings.contains(key)) settings.insert(key, WithoutQuotes(line.mid(eq + 1).trimmed()));
  }
  return settings;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::Load() {
  m_lines.clear();
  m_loaded.reset();
  QFile file(m_path);
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  m_loaded = bytes;
  m_lines = LinesOf(bytes);
  return true;
}

qsizetype IniFile::FindSection(const QString& section) const {
  const QString wanted = section.trimmed();
  for (qsizetype i = 0; i < m_lines.size(); ++i) {
    const QString name = SectionName(m_lines[i]);
    if (!name.isNull() && name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

qsizetype IniFile::SectionEnd(qsizetype header) const {
  qsizetype i = header + 1;
  while (i < m_lines.size() && SectionName(m_lines[i]).isNull())
    ++i;
  return i;
}

qsizetype IniFile::FindKey(qsizetype header, const QString& key) const {
  const QString wanted = key.trimmed();
  const qsizetype end = SectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i) {
    const QString& line = m_lines[i];
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || IsComment(line)) continue;
    if (QStringView(line).left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const qsizetype header = FindSection(section);
  if (header < 0) return std::nullopt;
  const qsizetype line = FindKey(header, key);
  if (line < 0) return std::nullopt;
  const QString& text = m_lines[line];
  return text.mid(text.indexOf(u'=') + 1).trimmed();
}

std::optional<QString> IniFile::ProfileValue(const QString& section, const QString& key) const {
  const std::optional<QString> value = Value(section, key);
  if (!value) return std::nullopt;
  return WithoutQuotes(*value);
}

bool IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  qsizetype header = FindSection(section);
  const qsizetype line = header < 0 ? -1 : FindKey(header, key);
  if (value.isNull()) {
    if (line < 0) return false;
    m_lines.removeAt(line);
    return true;
  }
  if (line >= 0) {
    // The stored key keeps its spelling; only the value changes.
    const QString& old = m_lines[line];
    const QString replaced = old.left(old.indexOf(u'=') + 1) + value;
    if (replaced == old) return false;
    m_lines[line] = replaced;
    return true;
  }
  const QString entry = key.trimmed() + u'=' + value;
  if (header < 0) {
    m_lines.append(u'[' + section.trimmed() + u']');
    header = m_lines.size() - 1;
  }
  // After the section's last entry, so that blank lines before the next section stay there.
  qsizetype insertAt = SectionEnd(header);
  while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
    --insertAt;
  m_lines.insert(insertAt, entry);
  return true;
}

bool IniFile::Save(WholeFileWriter::Readers readers) const {
  QString text;
  for (const QString& line : m_lines)
    text += line + u'\n';
  const QByteArray bytes = text.toUtf8();
  if (m_loaded && (*m_loaded == bytes || SettingsOf(LinesOf(*m_loaded)) == SettingsOf(m_lines)))
    return true;
  WholeFileWriter writer(m_path, QString(), readers);
  return writer.Open() && writer.Write(bytes) && writer.Commit();
}

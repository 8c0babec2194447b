#pragma once

#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A Windows profile file ("[section]" lines, "key=value" lines, ";" comments), read and written
// the way GetPrivateProfileString and WritePrivateProfileString do: section and key names ignore
// case and surrounding blanks, the first occurrence counts, a new key goes to the end of its
// section and a new section to the end of the file. Every other line (other sections and keys,
// comments, blank lines) is written back unchanged. Files are read as UTF-8 (Windows-1252 when
// they are not valid UTF-8) and written as UTF-8.
class IniFile {
public:
  explicit IniFile(QString path);

  // Reads the file. A missing file is an empty one; false when it exists but cannot be read.
  bool Load();
  // The value of key in section with its surrounding blanks removed; nothing when missing.
  std::optional<QString> Value(const QString& section, const QString& key) const;
  // The value as GetPrivateProfileString reads it: also without a pair of quotes around it.
  std::optional<QString> ProfileValue(const QString& section, const QString& key) const;
  // Sets the key, or removes it when value is a null QString. Returns whether the text changed.
  bool SetValue(const QString& section, const QString& key, const QString& value);
  // Writes the file atomically (a temporary file renamed over it); false when that fails, and
  // the file is then left as it was. A loaded file that already says what would be written (the
  // same sections, keys and values as ProfileValue reads them, whatever its blanks, quotes around
  // values, comments and line ends) is left alone
  // (true): a file an administrator write-protected to pin it stays usable as long as nothing in
  // it would change.
  bool Save(WholeFileWriter::Readers readers = WholeFileWriter::Readers::AsShared) const;

private:
  // Index of the section's header line, -1 when missing.
  qsizetype FindSection(const QString& section) const;
  // Index of the key's line inside the section starting after header, -1 when missing.
  qsizetype FindKey(qsizetype header, const QString& key) const;
  // Index one past the last line that belongs to the section starting after header.
  qsizetype SectionEnd(qsizetype header) const;

  QString m_path;
  QStringList m_lines;
  // The bytes Load read; none for a missing file or one not loaded.
  std::optional<QByteArray> m_loaded;
};

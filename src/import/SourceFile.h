#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// A file of an import source opened read-only. Every read names its place and length, which are
// checked against the file's size first: offsets read from a damaged file give an error, never a
// read beyond the end.
class SourceFile {
public:
  // Raises ImportSourceError when the file cannot be opened.
  explicit SourceFile(const QString& path);

  const QString& Path() const { return m_path; }
  int64_t Size() const { return m_size; }
  // Exactly length bytes from offset; an ImportSourceError naming what when they lie beyond
  // the end.
  QByteArray ReadAt(int64_t offset, int64_t length, const QString& what);
  // Up to length bytes from offset (fewer at the end of the file).
  QByteArray ReadUpTo(int64_t offset, int64_t length);

private:
  QString m_path;
  QFile m_file;
  int64_t m_size = 0;
};

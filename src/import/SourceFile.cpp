/*
 * Reads checked byte ranges from one file opened once; the size is taken at opening, and every
 * range check uses it.
 */
#include "import/SourceFile.h"

#include "import/ImportSourceError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

SourceFile::SourceFile(const QString& path) : m_path(path), m_file(path) {
  if (!m_file.open(QIODevice::ReadOnly)) throw ImportSourceError(path, u"Datei nicht lesbar"_s);
  m_size = m_file.size();
}

QByteArray SourceFile::ReadAt(int64_t offset, int64_t length, const QString& what) {
  // Comparing length with m_size - offset cannot overflow the way offset + length could. Example:
  // size 100, offset 90 and length 20 is refused.
  if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset)
    throw ImportSourceError(m_path, what + u" außerhalb der Datei"_s);
  QByteArray bytes = ReadUpTo(offset, length);
  if (bytes.size() != length) throw ImportSourceError(m_path, what + u" nicht lesbar"_s);
  return bytes;
}

QByteArray SourceFile::ReadUpTo(int64_t offset, int64_t length) {
  if (offset < 0 || length <= 0 || offset >= m_size || !m_file.seek(offset)) return {};
  return m_file.read(std::min(length, m_size - offset));
}

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file in memory with a name that other code can open (/proc/self/fd/<n>): output that a
// library writes to a file name of its own, without telling of failed writes, is collected here
// and then written whole, and checked, through WholeFileWriter.
class MemoryFile {
public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // False when the file could not be made.
  bool IsOpen() const { return m_fd >= 0; }
  // The name under which the file opens (truncated, when opened so).
  QString Path() const;
  // The whole contents; nothing when they cannot be read.
  std::optional<QByteArray> ReadAll() const;

private:
  int m_fd = -1;
};

#pragma once

#include "import/SourceFile.h"

#include <QByteArray>

#include <cstdint>

// The memo file of a dBASE or FoxPro table: .dbt of dBASE III (512-byte blocks, a memo ended by
// 0x1A), .dbt of dBASE IV and 5.0 (blocks with a header giving the length) or .fpt of FoxPro
// (block size from the file header, big-endian numbers).
class DbfMemoFile {
public:
  enum class Form { DBase3, DBase4, FoxPro };

  DbfMemoFile(const QString& path, Form form);

  // The bytes of the memo starting at the given block; raises ImportSourceError when the block
  // or its length lies beyond the file.
  QByteArray Memo(uint32_t block);

private:
  SourceFile m_file;
  Form m_form;
  int64_t m_blockSize = 512;
};

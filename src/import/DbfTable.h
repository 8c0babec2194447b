#pragma once

#include "import/SourceFile.h"
#include "import/SourceTable.h"

#include <QString>

#include <memory>
#include <vector>

class DbfMemoFile;

// A dBASE (III to 5.0) or FoxPro (2.x, Visual FoxPro) table read with its memo file (.dbt or
// .fpt beside it, the extension in any case). Deleted records are skipped. Only the positions of
// the records are kept; each record is read from the file when asked for.
class DbfTable : public SourceTable {
public:
  explicit DbfTable(const QString& path);
  ~DbfTable() override;

  int32_t RecordCount() const override { return int32_t(m_records.size()); }
  std::vector<DbValue> Record(int32_t r) override;

private:
  struct Field {
    char kind;
    int offset; // in the record, after the deletion flag
    int length;
    int decimals;
  };

  void ReadFields(const QByteArray& header);
  void IndexRecords(int32_t stored);
  void OpenMemoFile();
  QString Decode(const QByteArray& bytes) const;
  DbValue Value(const Field& field, const char* bytes);
  DbValue MemoValue(const Field& field, const char* bytes);

  SourceFile m_file;
  uint8_t m_version = 0;
  // The code page of the text fields and memos (the language-driver byte).
  int m_codePage = 850;
  int64_t m_headerLength = 0;
  int m_recordLength = 0;
  std::vector<Field> m_fields;
  std::vector<uint32_t> m_records; // the stored record numbers of the records not deleted
  std::unique_ptr<DbfMemoFile> m_memo;
};

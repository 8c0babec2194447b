#pragma once

#include "import/SourceFile.h"
#include "import/SourceTable.h"
#include "import/TextDateFormat.h"
#include "import/TextSchema.h"

#include <QString>

#include <vector>

// A delimited text file (TXT, ASC, CSV, TAB) described by the section of its name in the
// "schema.ini" of its folder. Columns come from the "ColN=" definitions, else from the first line
// (ColNameHeader) or as F1, F2, ...; the types of columns without a definition are inferred over
// the scanned rows (Long, Double, Date, else Text). An empty field is Null, and so is a value that
// does not fit its column's type. Only the end of each record is kept; records are read from the
// file when asked for.
class TextTable : public SourceTable {
public:
  explicit TextTable(const QString& path);

  int32_t RecordCount() const override { return int32_t(m_ends.size()); }
  std::vector<DbValue> Record(int32_t r) override;

private:
  enum class Encoding { Utf8, Windows1252, CodePage850 };

  void IndexRecords(std::vector<QByteArray>* header, std::vector<int16_t>* inferred);
  QString Decode(const QByteArray& bytes) const;
  DbValue Value(const SourceColumn& column, const QByteArray& bytes) const;

  SourceFile m_file;
  TextSchema m_schema;
  TextDateFormat m_dateFormat;
  Encoding m_encoding = Encoding::Utf8;
  int64_t m_dataStart = 0;     // behind a byte-order mark and the header line
  std::vector<int64_t> m_ends; // the end of each data record
};

#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <cstdint>
#include <vector>

// The DAO type numbers the import shows and the rules work with (CCrack::FieldTypeName names
// them).
enum DaoType : int16_t {
  DaoBoolean = 1,
  DaoByte = 2,
  DaoInteger = 3,
  DaoLong = 4,
  DaoCurrency = 5,
  DaoSingle = 6,
  DaoDouble = 7,
  DaoDate = 8,
  DaoText = 10,
  DaoLongBinary = 11,
  DaoMemo = 12,
  DaoGuid = 15,
};

struct SourceColumn {
  QString name; // as the file gives it: shown as text, never used in SQL
  int16_t type = DaoText;
  int32_t size = 0;
};

// One table of an import source: typed columns and records read on demand. Errors raise
// ImportSourceError.
class SourceTable {
public:
  virtual ~SourceTable() = default;

  const std::vector<SourceColumn>& Columns() const { return m_columns; }
  virtual int32_t RecordCount() const = 0;
  // The values of record r (0 <= r < RecordCount()), one for each column, Null kept.
  virtual std::vector<DbValue> Record(int32_t r) = 0;

protected:
  std::vector<SourceColumn> m_columns;
};

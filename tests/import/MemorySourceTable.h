#pragma once

#include "import/ImportSourceError.h"
#include "import/SourceTable.h"

#include <QStringList>

#include <utility>
#include <vector>

// Records in memory as an import source: text columns unless types are given; with failAt >= 0
// reading that record fails as a cut file does.
class MemorySourceTable : public SourceTable {
public:
  MemorySourceTable(const QStringList& names, std::vector<std::vector<DbValue>> records,
                    const std::vector<int16_t>& types = {})
      : m_records(std::move(records)) {
    for (qsizetype n = 0; n < names.size(); ++n)
      m_columns.push_back(
          {names[n], size_t(n) < types.size() ? types[size_t(n)] : int16_t(DaoText), 50});
  }
  int32_t RecordCount() const override { return int32_t(m_records.size()); }
  std::vector<DbValue> Record(int32_t r) override {
    if (r == failAt)
      throw ImportSourceError(QStringLiteral("/tmp/kurz.txt"), QStringLiteral("Datei zu kurz"));
    return m_records.at(size_t(r));
  }
  int32_t failAt = -1;

private:
  std::vector<std::vector<DbValue>> m_records;
};

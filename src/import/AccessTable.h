#pragma once

#include "import/SourceTable.h"

#include <QString>
#include <QStringList>

// A table of an Access (Jet 3 or Jet 4) file, read without a password through the program's one
// reader of Jet files. That reader gives the table whole.
class AccessTable : public SourceTable {
public:
  AccessTable(const QString& path, const QString& table);

  // The user tables of the file (neither system nor hidden), sorted.
  static QStringList Tables(const QString& path);

  int32_t RecordCount() const override { return int32_t(m_rows.size()); }
  std::vector<DbValue> Record(int32_t r) override { return m_rows.at(size_t(r)); }

private:
  std::vector<std::vector<DbValue>> m_rows;
};

#pragma once

#include "data/engine/Database.h"
#include "import/SourceTable.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// A table of an Access (Jet 3 or Jet 4) file, read without a password by the helper program of
// Jet files (JetReaderProcess, with its time and memory limits). The helper hands the table over
// in a temporary database file of its own; records are read from there one at a time, so the
// table is never held whole. The temporary file goes with the table.
class AccessTable : public SourceTable {
public:
  AccessTable(const QString& path, const QString& table);
  ~AccessTable() override;

  // The user tables of the file (neither system nor hidden), sorted.
  static QStringList Tables(const QString& path);

  int32_t RecordCount() const override { return m_recordCount; }
  std::vector<DbValue> Record(int32_t r) override;

private:
  QString m_path;
  std::unique_ptr<QTemporaryDir> m_folder;
  Database m_db;
  int32_t m_recordCount = 0;
};

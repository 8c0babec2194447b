#pragma once

#include "data/engine/Database.h"
#include "import/SourceTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HandOverFolder;

// A table of an import source that the reader program read (JetReaderProcess, with its time and
// memory limits: the reader libraries loop or crash on some damaged files) and handed over in a
// database file of its own (HandOverTables) in a hand-over folder. Records are read from there
// one at a time, so the table is never held whole; the folder goes with the table. Errors raise
// ImportSourceError; a full temporary folder is said as such.
class HandOverTable : public SourceTable {
public:
  // One table of an Access (Jet 3 or Jet 4) file, read without a password.
  static std::unique_ptr<HandOverTable> OfAccessFile(const QString& path, const QString& table);
  // A Paradox table, its memo file (.mb) beside it.
  static std::unique_ptr<HandOverTable> OfParadoxFile(const QString& path);
  // The user tables of an Access file (neither system nor hidden), sorted.
  static QStringList AccessTables(const QString& path);

  ~HandOverTable() override;

  int32_t RecordCount() const override { return m_recordCount; }
  std::vector<DbValue> Record(int32_t r) override;

private:
  // read(handOverPath) has the reader program write the table into a new file at handOverPath.
  HandOverTable(const QString& path, const std::function<void(const QString&)>& read);

  QString m_path;
  std::unique_ptr<HandOverFolder> m_folder;
  Database m_db;
  int32_t m_recordCount = 0;
};

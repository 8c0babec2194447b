#pragma once

#include "import/ImportSource.h"
#include "import/ImportSourceError.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

// Copies fixture files (paths below tests/fixtures/import/) into the folder under their own
// names, so that tests read and damage copies only.
inline void CopyImportFixtures(const TempDir& dir, const QStringList& relatives) {
  for (const QString& relative : relatives) {
    QFile source(ImportFixture(relative));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << relative.toStdString();
    ASSERT_TRUE(dir.writeFile(QFileInfo(relative).fileName(), source.readAll()));
  }
}

// Every record of a table, read as the import's test and run read them.
inline std::vector<std::vector<DbValue>> ReadAllRecords(SourceTable& table) {
  std::vector<std::vector<DbValue>> records;
  for (int32_t r = 0; r < table.RecordCount(); ++r)
    records.push_back(table.Record(r));
  return records;
}

// The first table of a source file of the given kind.
inline std::unique_ptr<SourceTable> OpenSourceTable(const QString& path, ImportSourceKind kind) {
  const ImportSource source(path, kind);
  return source.OpenTable(source.Tables().value(0));
}

// Opens the file and reads every record, expecting the reader's refusal (or a clean read, for a
// cut that happens to leave a readable file). Returns the error text, empty when it read.
inline QString ReadExpectingRefusal(const QString& path, ImportSourceKind kind) {
  try {
    auto table = OpenSourceTable(path, kind);
    ReadAllRecords(*table);
    return {};
  } catch (const ImportSourceError& error) {
    return error.Text();
  }
}

// The column index by name; -1 when there is none.
inline int ColumnIndex(const SourceTable& table, const QString& name) {
  const auto& columns = table.Columns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return int(i);
  return -1;
}

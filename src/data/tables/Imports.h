#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/ImportRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The stored schemas of the user import. New schemas get the type of the last SelectType.
class Imports : public RecordTable<ImportRecords> {
public:
  explicit Imports(Database* db);

  // The schemas of one import type; the caller reads GetCount. An error is shown.
  void SelectType(int16_t type);
  bool FindID(int32_t importId);
  // The whole name, compared as the database compares texts (case ignored).
  bool FindName(const QString& name);

  int32_t GetImportID() const { return m_pSet->m_ImportID; }
  QString GetName() const { return m_pSet->m_Name; }
  QString GetScheme() const { return m_pSet->m_Scheme; }

  // Writes; an engine error is shown and nothing is written.
  void Add(const QString& name, const QString& scheme);
  void Edit(const QString& name, const QString& scheme);
  using RecordTable::Delete;
};

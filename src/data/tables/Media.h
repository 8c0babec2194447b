#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/MediumRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The media kinds of the titles.
class Media : public RecordTable<MediumRecords> {
public:
  explicit Media(Database* db);

  // Every media kind again; the count. Not guarded.
  int32_t SelectAll();
  bool FindID(int32_t mediumId);
  // exact: the whole name; otherwise the first kind whose name begins with name.
  bool FindName(const QString& name, bool exact);

  QString GetName() const { return m_pSet->m_Name; }
  int32_t GetMediumID() const { return m_pSet->m_MediumID; }

  // Writes a new media kind; its id, -1 after an error (shown).
  int32_t Add(const QString& name);
  // Renames the current media kind; an error is shown.
  void Edit(const QString& name);
  using RecordTable::Delete;
};

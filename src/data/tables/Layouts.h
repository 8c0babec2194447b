#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/LayoutRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The print layouts. New layouts get the kind of the last SelectForm.
class Layouts : public RecordTable<LayoutRecords> {
public:
  explicit Layouts(Database* db);

  // The layouts of one kind, of one subtype when subtype is 0 or above; the caller reads
  // GetCount. An error is shown.
  void SelectForm(int16_t kind, int16_t subtype);
  bool FindID(int32_t layoutId);
  // The whole name, compared as the database compares texts (case ignored).
  bool FindName(const QString& name);

  int32_t GetLayoutID() const { return m_pSet->m_LayoutID; }
  int16_t GetFormID() const { return m_pSet->m_FormID; }
  QString GetName() const { return m_pSet->m_Name; }
  int16_t GetSubtypeID() const { return m_pSet->m_SubtypeID; }

  // Writes a new layout of the selected kind; the new id, -1 after an error (shown).
  int32_t Add(const QString& name, int16_t subtype);
  // An error is shown and nothing is written.
  void Edit(const QString& name, int16_t subtype);
  // Deletes the current layout (its elements and pending prints are the caller's business).
  using RecordTable::Delete;
};

#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/TextRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The texts of the pick lists, one type at a time (TextTypes.h). Add writes the type of the last
// SelectType, so callers select the type first.
class Text : public RecordTable<TextRecords> {
public:
  explicit Text(Database* db);

  // The rows of one type, in the order they were stored; the count. Not guarded.
  int32_t SelectType(int16_t typeId);
  bool FindOrder(int16_t order);
  // exact: the whole text; otherwise the first row whose text begins with text (case ignored).
  bool FindText(const QString& text, bool exact);
  // The row holding exactly text, case included: old data may hold one text in two spellings.
  bool FindSameText(const QString& text);

  QString GetText() const { return m_pSet->m_Text; }
  int16_t GetOrder() const { return m_pSet->m_Order; }

  // Writes; an engine error is shown and nothing is written.
  void Add(const QString& text, int16_t order);
  // Replaces the text of the current row.
  void Edit(const QString& text);
  using RecordTable::Delete;
};

// The program's text table object; null while the database is closed.
extern Text* g_pText;

#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/HelpRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The help texts of the dialogs by help id.
class Help : public RecordTable<HelpRecords> {
public:
  explicit Help(Database* db);

  bool FindDialog(int16_t helpId);
  QString GetHelp() const { return m_pSet->m_Help; }

  // Writes; an engine error is shown and nothing is written.
  void Add(int16_t helpId, const QString& text);
  // Replaces the text of the current row.
  void Edit(const QString& text);
};

// The program's help table object; null while the database is closed.
extern Help* g_pHelp;

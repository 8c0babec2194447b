#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of HelpTab: the help text of one dialog.
class HelpRecords : public RecordSet {
public:
  explicit HelpRecords(Database* db);

  // The help id of the dialog.
  int16_t m_DialogID;
  QString m_Help;
};

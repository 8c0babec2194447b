#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of ImportsTab: a stored schema of the user import.
class ImportRecords : public RecordSet {
public:
  explicit ImportRecords(Database* db);

  int32_t m_ImportID;
  int16_t m_TypeID;
  QString m_Name;
  QString m_Scheme;
};

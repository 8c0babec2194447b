#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of MediaTab: a media kind.
class MediumRecords : public RecordSet {
public:
  explicit MediumRecords(Database* db);

  int32_t m_MediumID;
  QString m_Name;
};

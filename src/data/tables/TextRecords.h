#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// A row of TextTab: one text of a pick list (TextTypes.h).
class TextRecords : public RecordSet {
public:
  explicit TextRecords(Database* db);

  int16_t m_TypeID;
  // Place or code within the list.
  int16_t m_Order;
  QString m_Text;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of ElementsTab, bound by name in column order.
class ElementRecords : public RecordSet {
public:
  explicit ElementRecords(Database* db);

  int32_t m_LayoutID = 0;
  int16_t m_FieldID = 0;
  double m_X1 = 0.0;
  double m_Y1 = 0.0;
  double m_X2 = 0.0;
  double m_Y2 = 0.0;
  QString m_Text;
  QString m_FontName;
  int16_t m_FontSize = 0;
  int32_t m_Flags = 0;
};

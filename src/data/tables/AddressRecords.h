#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of AddressTab, bound by name in column order.
class AddressRecords : public RecordSet {
public:
  explicit AddressRecords(Database* db);

  int32_t m_AddressID = 0;
  QString m_Name;
  QString m_Address;
  QString m_PostalAddress;
  QString m_Telephone;
  QString m_Fax;
  QString m_Comments;
};

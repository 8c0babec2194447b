#pragma once

#include "data/engine/RecordSet.h"

#include <cstdint>

// The columns of LendsTab (the open loans), bound in column order. GroupID is NULL for a single
// loan.
class LendRecords : public RecordSet {
public:
  explicit LendRecords(Database* db);

  int32_t m_LendID = kNullLong;
  int32_t m_InvID = kNullLong;
  int32_t m_UserID = kNullLong;
  OleDate m_Lent = OleDate::MakeNull();
  OleDate m_Return = OleDate::MakeNull();
  int16_t m_Extensions = kNullShort;
  int32_t m_GroupID = kNullLong;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of ReturnsTab (the history of returned loans), bound in column order: the loan as
// it stood at the return, the moment of the return, the fee charged and a snapshot of the
// borrower. GroupID is -1 for a single loan.
class ReturnRecords : public RecordSet {
public:
  explicit ReturnRecords(Database* db);

  int32_t m_ReturnID = kNullLong;
  int32_t m_InvID = kNullLong;
  int32_t m_UserID = kNullLong;
  OleDate m_Lent = OleDate::MakeNull();
  OleDate m_Return = OleDate::MakeNull();
  int16_t m_Extensions = kNullShort;
  int32_t m_GroupID = kNullLong;
  OleDate m_Returned = OleDate::MakeNull();
  Currency m_Penalty = Currency::MakeNull();
  QString m_UserName;
  QString m_UserGender;
  int16_t m_UserYOB = kNullShort;
  QString m_ClassName;
  QString m_GroupName;
};

#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of UsersTab, bound in column order. Password holds the stored form of the numeric
// password (see Users::SetPassword), NULL when the user has none.
class UserRecords : public RecordSet {
public:
  explicit UserRecords(Database* db);

  int32_t m_UserID = kNullLong;
  int32_t m_UserCode = kNullLong;
  int16_t m_CardExemplar = kNullShort;
  OleDate m_Actualized = OleDate::MakeNull();
  QString m_Surname;
  QString m_Name;
  QString m_Identifier;
  QString m_Sex;
  OleDate m_Birthday = OleDate::MakeNull();
  QString m_Street;
  QString m_City;
  QString m_Telephone;
  QString m_Group;
  QString m_Comments;
  QString m_Variable1;
  QString m_Variable2;
  int16_t m_Status = kNullShort;
  bool m_Permission = false;
  bool m_Teacher = false;
  Currency m_Account = Currency::MakeNull();
  int32_t m_Password = kNullLong;
};

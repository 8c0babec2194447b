#pragma once

#include "common/FieldDictionary.h"
#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>
#include <span>

// The table "Benutzer" of a user export database: only the user fields the operator chose are
// bound, in the order of the field dictionary, under the dictionary's column names. choice holds
// one flag per field number; the flags of fields 70 to 85, 87, 98 and 99 are read. The password
// (field 86) has no member and is never bound. Dates and the amount are texts in the forms other
// programs read (the export fills them), so the record set stores them as they are.
class UserExportRecords : public RecordSet {
public:
  UserExportRecords(Database* exportDb, std::span<const uint8_t, kFieldCount> choice);

  QString m_Surname;
  QString m_Name;
  QString m_Identifier;
  QString m_Sex;
  QString m_Birthday;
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
  QString m_Account;
  QString m_Actualized;
  QString m_UserCode;
  QString m_UserBarcode;
};

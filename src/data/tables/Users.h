#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/UserRecords.h"

#include <QString>

#include <cstdint>

// The users of the library (UsersTab): the user search with the loan state and group membership
// as conditions, the look-up by card number, writes in steps with new user codes handed out from
// the settings row, the display name and the stored form of the password.
class Users : public RecordTable<UserRecords> {
public:
  // The start renumbers the user codes once the next free one (the settings' counter) is beyond
  // this: a card shows the code in five digits behind its prefix.
  static constexpr int32_t kLargestFiveDigitCode = 100000;
  // The largest code a card carries: its number, the code times ten and the digit of the card
  // copy, is read as one of the program's 32-bit numbers, whatever the digit.
  static constexpr int32_t kLargestCardCode = (2147483647 - 9) / 10;

  explicit Users(Database* db);

  // User search. where is a run of conditions, each beginning with the current conjunction;
  // mode 0 users without loans, 1 users with loans, 2 all users, 4 where is a whole statement;
  // groupId >= 0 adds membership of that group. The number of users, 0 without any criterion
  // (mode 2, empty where, groupId -1: selection unchanged), for another mode, and after an error
  // (shown).
  int32_t Find(const QString& where, int16_t mode, int32_t groupId);
  bool SelectByID(int32_t userId);
  // The number on a user card is the user code followed by the digit of the card copy (while
  // replacement cards print, the digit of the next copy). The UserID, -1 when no user has the
  // code, -2 for the card of another copy; the user is current in both found cases.
  int32_t SelectByCode(int32_t cardNumber);

  // Writes: AddNew (the new UserID is known at once; UserCode shows the next free code) or Edit,
  // the setters, then Update or CancelUpdate. Update trims the texts, gives a new user that
  // kept the offered code the next free code from the settings row in the same transaction as
  // the row (two workstations never hand out one code twice, and a failed write skips none), and
  // makes the written row current. False after an error (shown; nothing written).
  bool AddNew();
  bool Edit();
  bool Update();
  void CancelUpdate() { m_pSet->CancelUpdate(); }
  bool Delete();
  // Trims the text fields (not Sex) of the pending row.
  void TrimFields();

  // "Surname, Name" or "Name Surname", then "  (Identifier)" when there is one.
  QString GetDisplayName(bool surnameFirst) const;

  int32_t GetUserID() const { return m_pSet->m_UserID; }
  int32_t GetUserCode() const { return m_pSet->m_UserCode; }
  int16_t GetCardExemplar() const { return m_pSet->m_CardExemplar; }
  OleDate GetActualized() const { return m_pSet->m_Actualized; }
  QString GetSurname() const { return m_pSet->m_Surname; }
  QString GetName() const { return m_pSet->m_Name; }
  QString GetIdentifier() const { return m_pSet->m_Identifier; }
  QString GetSex() const { return m_pSet->m_Sex; }
  OleDate GetBirthday() const { return m_pSet->m_Birthday; }
  QString GetStreet() const { return m_pSet->m_Street; }
  QString GetCity() const { return m_pSet->m_City; }
  QString GetTelephone() const { return m_pSet->m_Telephone; }
  QString GetGroup() const { return m_pSet->m_Group; }
  QString GetComments() const { return m_pSet->m_Comments; }
  QString GetVariable1() const { return m_pSet->m_Variable1; }
  QString GetVariable2() const { return m_pSet->m_Variable2; }
  int16_t GetStatus() const { return m_pSet->m_Status; }
  bool GetPermission() const { return m_pSet->m_Permission; }
  bool GetTeacher() const { return m_pSet->m_Teacher; }
  Currency GetAccount() const { return m_pSet->m_Account; }

  // "%d.%m.%Y", "" without a date.
  QString GetActualizedText() const;
  QString GetBirthdayText() const;
  QString GetStatusName() const;
  QString GetPermissionText() const;
  QString GetTeacherText() const;
  // Without the currency symbol.
  QString GetAccountText() const;

  void SetActualized(const OleDate& value) { m_pSet->m_Actualized = value; }
  void SetCardExemplar(int16_t value) { m_pSet->m_CardExemplar = value; }
  void SetSex(QString value) { m_pSet->m_Sex = std::move(value); }
  // A date that is not valid leaves the column empty.
  void SetBirthday(const OleDate& value);
  void SetBirthdayNull() { m_pSet->SetFieldNull(&m_pSet->m_Birthday); }
  void SetStatus(int16_t value) { m_pSet->m_Status = value; }
  void SetPermission(bool value) { m_pSet->m_Permission = value; }
  void SetTeacher(bool value) { m_pSet->m_Teacher = value; }
  void SetAccount(const Currency& value) { m_pSet->m_Account = value; }
  void SetSurname(QString value) { m_pSet->m_Surname = std::move(value); }
  void SetName(QString value) { m_pSet->m_Name = std::move(value); }
  void SetIdentifier(QString value) { m_pSet->m_Identifier = std::move(value); }
  void SetStreet(QString value) { m_pSet->m_Street = std::move(value); }
  void SetCity(QString value) { m_pSet->m_City = std::move(value); }
  void SetTelephone(QString value) { m_pSet->m_Telephone = std::move(value); }
  void SetGroup(QString value) { m_pSet->m_Group = std::move(value); }
  void SetComments(QString value) { m_pSet->m_Comments = std::move(value); }
  void SetVariable1(QString value) { m_pSet->m_Variable1 = std::move(value); }
  void SetVariable2(QString value) { m_pSet->m_Variable2 = std::move(value); }

  // The numeric password, 0 for none. It is stored rotated left by two bits and combined by
  // exclusive or with the 20-bit mask of the settings file (g_ulPasswordMask), so that the user
  // card can still print it; 0 is stored as NULL. The caller brackets SetPassword with AddNew or
  // Edit and Update.
  uint32_t GetPassword() const;
  void SetPassword(uint32_t password);
  // The stored form as it stands.
  int32_t GetStoredPassword() const { return m_pSet->m_Password; }

  static int32_t EncodePassword(uint32_t password);
  static uint32_t DecodePassword(int32_t stored);

private:
  // The code AddNew offered the new user; Update hands out a fresh one in its place.
  int32_t m_lOfferedCode = -1;
};

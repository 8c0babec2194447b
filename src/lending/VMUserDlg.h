#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class Users;
class VMColorStatic;

// The form in which staff enter a new user or change one: names and identifier, address, class,
// gender and birthday, three free fields, status, permissions, account with payments, password.
// It works on the current record of the owner's Users object (borrowed) and never stores: the
// caller opens the record (AddNew or Edit) before the run and stores or cancels it afterwards
// (UserEntryRuns). DoModal gives IDOK when every check passed and all values are in the record,
// IDCANCEL on "Abbruch".
class VMUserDlg : public VMDialog {
  Q_OBJECT

public:
  enum EditFlag : uint16_t { kNewUser = 0, kEditUser = 1 };

  static constexpr int kSurnameEdit = 173;
  static constexpr int kNameEdit = 172;
  static constexpr int kIdentifierEdit = 332;
  static constexpr int kSexEdit = 274;
  static constexpr int kGroupEdit = 287;
  static constexpr int kBirthdayEdit = 275;
  static constexpr int kStreetEdit = 237;
  static constexpr int kCityEdit = 239;
  static constexpr int kTelephoneEdit = 405;
  static constexpr int kVariable1Edit = 577;
  static constexpr int kVariable2Edit = 578;
  static constexpr int kCommentsEdit = 269;
  static constexpr int kSexLabel = 554;
  static constexpr int kGroupLabel = 651;
  static constexpr int kBirthdayLabel = 559;
  static constexpr int kStreetLabel = 561;
  static constexpr int kCityLabel = 546;
  static constexpr int kTelephoneLabel = 563;
  static constexpr int kVariable1Label = 618;
  static constexpr int kVariable2Label = 619;
  static constexpr int kCommentsLabel = 548;
  static constexpr int kStatusLabel = 235;
  static constexpr int kPasswordLabel = 452;
  static constexpr int kReaderRadio = 160;
  static constexpr int kLenderRadio = 321;
  static constexpr int kAdministratorRadio = 174;
  static constexpr int kPermissionCheck = 280;
  static constexpr int kTeacherCheck = 361;
  static constexpr int kAccountEdit = 158;
  static constexpr int kPayButton = 177;
  static constexpr int kShowPasswordButton = 383;
  static constexpr int kNewPasswordButton = 175;

  VMUserDlg(uint16_t editFlag, QWidget* parent);

  // The Users object whose current record the form edits (the owner's when it has one).
  Users* GetUsers() const { return m_pUsers; }
  // Set when the operator asked for a new user card; read by the caller after IDOK.
  bool ReprintCard() const { return m_bReprintCard; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  static constexpr int16_t kReader = 1;
  static constexpr int16_t kLender = 2;
  static constexpr int16_t kAdministrator = 4;

  QLineEdit* AddEdit(int id, int maxChars, const QRect& dialogUnits);
  VMColorStatic* AddLabel(int id, const QString& text, const QRect& dialogUnits);
  void HideSwitchedOffFields();
  void SetStatus(int16_t status);
  void OnChangeSex();
  void OnNewPassword();
  void OnPay();
  void OnShowPassword();
  // The beep and focus of a refused entry.
  void Refuse(int editId);
  // False, after saying so, where the name field holds a code (a card scanned into it): the
  // field keeps what it holds and gets the keyboard.
  bool NameHoldsNoCode(int editId);
  // False when namesakes were listed (the identifier field is then open).
  bool CheckIdentity();
  void AskForNewCard();
  void WriteRecord();

  uint16_t m_nEditFlag;
  QString m_strSex;
  QString m_strBirthday;
  QString m_strLoadedBirthday;
  uint32_t m_lPassword = 0;
  uint32_t m_lLoadedPassword = 0;
  int16_t m_nStatus = 1;
  int16_t m_nLoadedStatus = 1;
  bool m_bReprintCard = false;

  QRadioButton* m_radReader;
  QRadioButton* m_radLender;
  QRadioButton* m_radAdministrator;
  QCheckBox* m_chkPermission;
  QCheckBox* m_chkTeacher;
};

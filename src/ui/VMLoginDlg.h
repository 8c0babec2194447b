#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class VMColorStatic;

// Administrator rights are active: every accepted login sets it to whether the user holds the
// administrator role; the staff dispatcher sets it when no password is asked and clears it on the
// return to the search form; start-up clears it after its own login.
extern bool g_bAdminRights;

// The login: a user code or name (ended by a blank) identifies a user who holds one of the
// required roles, then that user's password is typed or scanned. There is no OK button: the
// dialog ends by itself with 1 when the password is right, with -3 after a wrong password (the
// message has been shown), and with 2 on "Abbruch".
class VMLoginDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kNameEdit = 160;
  static constexpr int kPasswordEdit = 162;
  static constexpr int kNameLabel = 289;
  static constexpr int kPasswordLabel = 292;
  static constexpr int kWrongPassword = -3;

  // roles: ROLE_READER, ROLE_LENDER, ROLE_ADMIN; the user needs one of them.
  VMLoginDlg(uint16_t roles, QWidget* parent);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void DoDataExchange(bool saveAndValidate) override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

private:
  void OnNameChanged();
  void OnPasswordChanged();
  // Data back into the fields without reporting it as a change.
  void WriteFields();
  void FocusCurrentField();

  VMColorStatic* m_stcPassword;
  VMColorStatic* m_stcName;
  QString m_strName;
  QString m_strPassword;
  QLineEdit* m_editName;
  QLineEdit* m_editPassword;
  bool m_bNameAccepted = false;
  int16_t m_nKinds = 0;
  uint16_t m_nRoles;
  int32_t m_lPassword = 0;
};

#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QLineEdit;
class VMColorStatic;

// The name and leader of a user group, new or changed. The leader is one of the users marked as
// group leaders (Teacher). The dialog only checks: the name is a designation free of quotes and no
// other group's name; the caller stores the group. It works on the owner's Groups and Users objects
// and moves their current records.
class VMUserGroupDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kHint = 296;
  static constexpr int kNameLabel = 289;
  static constexpr int kNameEdit = 172;
  static constexpr int kLeaderLabel = 292;
  static constexpr int kLeaderList = 309;

  // A new group: an empty name and leader -1.
  VMUserGroupDlg(const QString& name, int32_t leaderId, QWidget* parent);

  // After IDOK: the trimmed name and the leader's UserID.
  const QString& GetName() const { return m_strName; }
  int32_t GetLeader() const { return m_lLeader; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  void FillLeaders();

  QString m_strName;
  QString m_strFormerName;
  int32_t m_lLeader;
  VMColorStatic* m_stcHint;
  VMColorStatic* m_stcName;
  VMColorStatic* m_stcLeader;
  QLineEdit* m_edtName;
  QComboBox* m_cmbLeader;
};

#pragma once

#include "ui/VMDialog.h"

#include <QString>

class QLineEdit;

// Gives a scanned media code that no copy carries to the copy in hand, an old copy without a
// code: the operator types its inventory number (without the year) and leaves the field. A copy
// that has a code keeps it. Ends with 1 when the code was written, 2 after "Abbruch". Code entry
// runs it for staff while the library has copies without a code, then looks the code up again.
class VMAssignCodeDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kInstruction = 296;
  static constexpr int kCodeEdit = 272;
  static constexpr int kInvNumberEdit = 758;

  VMAssignCodeDlg(const QString& code, QWidget* parent);

  // The assignment for code entry: the dialog for code, without a parent.
  static void RunForCode(const QString& code);

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

private:
  // The inventory-number field was left: looks the number up and writes the code.
  void OnLeaveInvNumber();
  void RefuseNumber(const QString& message);

  QString m_strCode;
  QString m_strInvNumber;
  QLineEdit* m_edtCode;
  QLineEdit* m_edtInvNumber;
  // Set while a leave is handled, so the message box taking the focus starts no second look-up.
  bool m_bLookingUp = false;
};

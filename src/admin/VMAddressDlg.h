#pragma once

#include "ui/VMDialog.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The six fields of one address: the current record of the owner's Address object (borrowed),
// which the owner positions before DoModal. OK refuses a name that is empty, holds a quote or is
// another address's name, and writes the fields; the dialog ends with 1 only after the write
// succeeded (a failed write is shown and the dialog stays open), with 2 on "Abbruch".
class VMAddressDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kNameEdit = 172;
  static constexpr int kAddressEdit = 664;
  static constexpr int kPostalAddressEdit = 665;
  static constexpr int kTelephoneEdit = 405;
  static constexpr int kFaxEdit = 666;
  static constexpr int kCommentsEdit = 269;
  static constexpr int kNameLength = 100;
  static constexpr int kAddressLength = 200;
  static constexpr int kTelephoneLength = 50;
  static constexpr int kCommentsLength = 200;

  explicit VMAddressDlg(QWidget* parent);

  // The fields, read at the opening; after 1 they hold what was written.
  QString m_strName;
  QString m_strAddress;
  QString m_strPostalAddress;
  QString m_strTelephone;
  QString m_strFax;
  QString m_strComments;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  QLineEdit* m_edtName;
  QPlainTextEdit* m_edtAddress;
  QPlainTextEdit* m_edtPostalAddress;
  QLineEdit* m_edtTelephone;
  QLineEdit* m_edtFax;
  QPlainTextEdit* m_edtComments;
};

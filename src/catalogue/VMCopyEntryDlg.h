#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QLineEdit;

// Asks, for one copy of a series, for the inventory number, shelf mark and media code that the
// copies dialog cannot assign itself. The four texts start as the proposed values and hold what
// was typed after IDOK (a disabled field its proposal, a hidden one an empty text). With its
// check box ticked the dialog ends by itself once a complete media code is entered.
class VMCopyEntryDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kCopyOfText = 435;
  static constexpr int kPrompt = 556;
  static constexpr int kInvYearEdit = 743;
  static constexpr int kInvNumberEdit = 741;
  static constexpr int kMarkEdit = 267;
  static constexpr int kMarkLabel = 676;
  static constexpr int kMCodeEdit = 577;
  static constexpr int kMCodeLabel = 618;
  static constexpr int kAutoAcceptCheck = 738;

  // foreignCodeLength: the length of the foreign codes of the series, -1 when none is known.
  VMCopyEntryDlg(int16_t copyIndex, int16_t copyCount, const QString& invYear,
                 const QString& invNumber, const QString& mark, const QString& mcode,
                 bool invEditable, bool markEditable, bool mcodeEditable, int16_t foreignCodeLength,
                 QWidget* parent);

  QString InvYear() const { return m_strInvYear; }
  QString InvNumber() const { return m_strInvNumber; }
  QString Mark() const { return m_strMark; }
  QString MCode() const { return m_strMCode; }

  // The series' foreign codes have this dialog's length, stored on a copy or not.
  bool CouldReadAsCode(QStringView keys) const override;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  void OnCodeChange();

  int16_t m_nCopyIndex;
  int16_t m_nCopyCount;
  QString m_strInvYear;
  QString m_strInvNumber;
  QString m_strMark;
  QString m_strMCode;
  bool m_bInvEditable;
  bool m_bMarkEditable;
  bool m_bMCodeEditable;
  int16_t m_nForeignCodeLength;
  // Hidden fields were never filled: they give back an empty text.
  bool m_bMarkShown = false;
  bool m_bMCodeShown = false;
  QLineEdit* m_edtInvYear;
  QLineEdit* m_edtInvNumber;
  QLineEdit* m_edtMark;
  QLineEdit* m_edtMCode;
  QCheckBox* m_chkAutoAccept;
};

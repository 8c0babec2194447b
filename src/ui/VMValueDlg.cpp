/*
 * Builds the edit above six radio buttons, sets the captions and hides the empty ones at init, and
 * on OK checks the trimmed value before recording which button is checked.
 */
#include "ui/VMValueDlg.h"

#include "common/TextHelpers.h"
#include "platform/Platform.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

VMValueDlg::VMValueDlg(const QString& prompt, const std::array<QString, 6>& choices,
                       QWidget* parent)
    : VMPromptDlg(44, 193, prompt, QRect(30, 30, 395, 140), parent), m_strChoices(choices),
      m_edtValue(new QLineEdit) {
  SetTemplateSize(306, 146);
  AddControl(kEdit, m_edtValue, QRect(20, 50, 180, 12));
  for (size_t i = 0; i < m_btnChoices.size(); ++i) {
    m_btnChoices[i] = new VMTransparentButton;
    // The buttons sit in two columns of three rows: for example, i = 3 lands in column 1, row 1,
    // at x 160, y 80.
    const int column = static_cast<int>(i % 2);
    const int row = static_cast<int>(i / 2);
    AddControl(kChoiceIds[i], m_btnChoices[i], QRect(20 + 140 * column, 68 + 12 * row, 130, 10));
  }
  AddButton(IDOK, u"OK"_s, QRect(172, 124, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(236, 124, 50, 14));
}

bool VMValueDlg::OnInitDialog() {
  VMPromptDlg::OnInitDialog();
  m_btnChoices[0]->setChecked(true);
  for (size_t i = 0; i < m_btnChoices.size(); ++i) {
    m_btnChoices[i]->setText(m_strChoices[i]);
    // The first two alternatives always show, with or without a caption.
    if (i >= 2 && m_strChoices[i].isEmpty()) m_btnChoices[i]->hide();
  }
  // Pushes the still empty m_strValue into the edit through DoDataExchange.
  UpdateData(false);
  m_edtValue->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMValueDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate)
    m_strValue = m_edtValue->text();
  else
    m_edtValue->setText(m_strValue);
}

void VMValueDlg::OnOK() {
  UpdateData(true);
  // The value is trimmed before the test, so a value of only spaces counts as empty.
  Trimmed(m_strValue);
  if (m_strValue.isEmpty()) {
    VMMessageDlg box(u"Geben Sie bitte einen Wert ein oder brechen Sie ab !"_s, u"OK"_s, QString(),
                     QString(), nullptr);
    box.DoModal();
    // Returning without EndDialog keeps the dialog open for another try.
    return;
  }
  for (size_t i = 0; i < m_btnChoices.size(); ++i) {
    // The stored choice is one-based: the third button gives 3, and with none checked it stays 0.
    if (m_btnChoices[i]->isChecked()) m_nChoice = static_cast<uint16_t>(i + 1);
  }
  EndDialog(IDOK);
}

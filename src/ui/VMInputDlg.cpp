/*
 * Builds a one-line input under its base's prompt and moves the value between m_strValue and the
 * edit through DoDataExchange; OnInitDialog writes the initial value in and gives the field the
 * focus with its text selected.
 */
#include "ui/VMInputDlg.h"

#include "platform/Platform.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

VMInputDlg::VMInputDlg(const QString& prompt, const QString& initial, uint16_t maxChars,
                       QWidget* parent)
    : VMPromptDlg(44, 155, prompt, QRect(30, 30, 395, 115), parent), m_strValue(initial),
      m_nMaxChars(maxChars), m_edtValue(new QLineEdit) {
  SetTemplateSize(304, 147);
  AddControl(kEdit, m_edtValue, QRect(20, 95, 264, 12));
  AddButton(IDOK, u"OK"_s, QRect(170, 125, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(234, 125, 50, 14));
  // A limit of 0 leaves the edit's own maximum length in place.
  if (m_nMaxChars > 0) m_edtValue->setMaxLength(m_nMaxChars);
}

bool VMInputDlg::OnInitDialog() {
  VMPromptDlg::OnInitDialog();
  CenterOnDesktop();
  UpdateData(false);
  GotoDlgCtrl(m_edtValue);
  return true;
}

void VMInputDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate)
    m_strValue = m_edtValue->text();
  else
    m_edtValue->setText(m_strValue);
}

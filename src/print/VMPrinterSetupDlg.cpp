/*
 * Printer choice: the combo box lists the given targets. On display it selects the entry matching
 * the current choice, and on save it takes the combo box's text as the new choice.
 */
#include "print/VMPrinterSetupDlg.h"

#include "platform/Platform.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kPrinterSetupHelpId = 44;
constexpr int kPrinterSetupTemplate = 163;

} // namespace

VMPrinterSetupDlg::VMPrinterSetupDlg(const QStringList& targets, const QString& current,
                                     QWidget* parent)
    : VMPromptDlg(kPrinterSetupHelpId, kPrinterSetupTemplate,
                  u"Auf welchem Drucker soll gedruckt werden ?"_s, QRect(30, 30, 395, 115), parent),
      m_strChoice(current), m_cmbTargets(new QComboBox) {
  SetTemplateSize(304, 147);
  m_cmbTargets->addItems(targets);
  AddControl(kTargetList, m_cmbTargets, QRect(20, 93, 264, 14));
  AddButton(IDOK, u"OK"_s, QRect(170, 125, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(234, 125, 50, 14));
}

bool VMPrinterSetupDlg::OnInitDialog() {
  VMPromptDlg::OnInitDialog();
  CenterOnDesktop();
  UpdateData(false);
  m_cmbTargets->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMPrinterSetupDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_strChoice = m_cmbTargets->currentText();
    return;
  }
  // findText gives -1 when the current choice is not among the targets; the first target is
  // selected then.
  const int index = m_cmbTargets->findText(m_strChoice);
  m_cmbTargets->setCurrentIndex(index < 0 ? 0 : index);
}

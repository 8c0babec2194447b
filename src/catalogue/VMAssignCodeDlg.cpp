/*
 * Modal dialog that attaches a media code to a copy whose inventory number the operator types.
 * There is no OK button. Leaving the number field, as the Tab key does, triggers OnLeaveInvNumber,
 * which looks the number up in the whole copies table. A copy without a code gets the code written
 * and the dialog ends with IDOK. An unknown number or a copy that already has a code is refused,
 * and the field is cleared for another try.
 */
#include "catalogue/VMAssignCodeDlg.h"

#include "common/Conversions.h"
#include "data/tables/Invs.h"
#include "platform/Platform.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"

#include <QFocusEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAssignCodeTemplate = 217;
constexpr uint16_t kAssignCodeHelpId = 53;

VMColorStatic* MakeAssignLabel(QWidget* parent, const QString& text) {
  auto* label = new VMColorStatic(parent);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

} // namespace

// The two field labels have no control id and are positioned directly in dialog units.
VMAssignCodeDlg::VMAssignCodeDlg(const QString& code, QWidget* parent)
    : VMDialog(kAssignCodeHelpId, kAssignCodeTemplate, parent), m_strCode(code) {
  // Wide enough for the dialog's title beside the help button.
  SetTemplateSize(370, 150);
  auto* instruction = MakeAssignLabel(
      this, u"Geben Sie die Inventarnummer des Medienexemplars mit diesem Mediencode ein (ohne die "
            u"Jahreszahl) und drücken Sie die Tabulator-Taste."_s);
  instruction->setWordWrap(true);
  instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddControl(kInstruction, instruction, QRect(10, 38, 350, 24));
  MakeAssignLabel(this, u"Mediencode:"_s)->setGeometry(DialogUnitsToPixels(QRect(10, 68, 55, 13)));
  m_edtCode = new VMColorEdit(this);
  m_edtCode->setReadOnly(true);
  m_edtCode->setFocusPolicy(Qt::ClickFocus);
  AddControl(kCodeEdit, m_edtCode, QRect(67, 68, 120, 13));
  MakeAssignLabel(this, u"Inventar-Nr.:"_s)
      ->setGeometry(DialogUnitsToPixels(QRect(10, 86, 55, 13)));
  m_edtInvNumber = new QLineEdit(this);
  AddControl(kInvNumberEdit, m_edtInvNumber, QRect(67, 86, 120, 13));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(305, 130, 55, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(305, 10, 55, 15));
  // The filter catches the number field's focus-out, which starts the look-up.
  m_edtInvNumber->installEventFilter(this);
}

void VMAssignCodeDlg::RunForCode(const QString& code) {
  VMAssignCodeDlg dialog(code, nullptr);
  dialog.DoModal();
}

bool VMAssignCodeDlg::OnInitDialog() {
  // Set before VMDialog::OnInitDialog runs.
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewInvs(false);
  // Every copy is selected before any look-up.
  m_pInvs->SelectAll();
  UpdateData(false);
  m_edtInvNumber->setFocus(Qt::OtherFocusReason);
  return true;
}

// Saving reads only the number; the code field is read-only and only ever loaded.
void VMAssignCodeDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_strInvNumber = m_edtInvNumber->text();
    return;
  }
  m_edtCode->setText(m_strCode);
  m_edtInvNumber->setText(m_strInvNumber);
}

bool VMAssignCodeDlg::FilterEvent(QObject* watched, QEvent* event) {
  // Only a move of the focus inside the dialog is a leave: another window coming to the front
  // (such as a message box) is not.
  if (watched == m_edtInvNumber && event->type() == QEvent::FocusOut && isVisible()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) OnLeaveInvNumber();
  }
  return VMDialog::FilterEvent(watched, event);
}

void VMAssignCodeDlg::OnLeaveInvNumber() {
  // An empty field lets the focus leave without a look-up. m_bLookingUp stops a second look-up
  // from starting while one is still running.
  if (m_bLookingUp || !UpdateData(true) || m_strInvNumber.isEmpty()) return;
  m_bLookingUp = true;
  // Inventory numbers are looked up whatever their year; text that is no number reads as 0.
  if (!m_pInvs->FindInvNumber(StrToLong(m_strInvNumber))) {
    RefuseNumber(u"Diese Inventarnummer existiert nicht."_s);
  } else if (!m_pInvs->GetMCode().isEmpty()) {
    RefuseNumber(u"Das Medienexemplar mit dieser Inventarnummer trägt bereits folgenden "
                 u"Mediencode: "_s +
                 m_pInvs->GetMCode());
  } else {
    // A failed write has shown its message; code entry's second look-up then finds no copy.
    bool written = false;
    // On success the code is written to the copy just found, which is the current one.
    if (m_pInvs->Edit()) {
      m_pInvs->SetMCode(m_strCode);
      // A negative Update result is a failed write, and the pending edit is then dropped.
      written = m_pInvs->Update() >= 0;
      if (!written) m_pInvs->CancelUpdate();
    }
    if (written) Platform::Instance().MessageBeep(MB_ICONASTERISK);
    EndDialog(IDOK);
  }
  m_bLookingUp = false;
}

// Clears both the member and the field so the next focus-out looks up only a newly typed number.
void VMAssignCodeDlg::RefuseNumber(const QString& message) {
  Platform::Instance().SystemMessageBox(message, MB_OK);
  m_strInvNumber.clear();
  m_edtInvNumber->clear();
  m_edtInvNumber->setFocus(Qt::OtherFocusReason);
}

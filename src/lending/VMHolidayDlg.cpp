/*
 * Builds the dialog for one holiday period and the two static entry points that store its result.
 * The constructor lays out the name, from and until fields with their buttons and calls
 * NewHolidays(true); after that, the overlap test and both entry points use m_pHolidays.
 * OnInitDialog copies the public members m_strName, m_dtFrom and m_dtUntil into the fields. OK
 * reads both dates, then checks the name, the order, a past start and an overlap, in that order,
 * and stops at the first refusal. AddHoliday and EditHoliday set the members before DoModal and
 * write them through m_pHolidays only after the dialog ended with IDOK.
 */
#include "lending/VMHolidayDlg.h"

#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/tables/Holidays.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kHolidayHelpId = 15;
constexpr int kHolidayTemplate = 174;

// Both callers read a result of 1 as the first caption chosen.
int AskHolidayQuestion(const QString& text, const QString& caption1, const QString& caption2,
                       QWidget* parent) {
  VMMessageDlg message(text, caption1, caption2, QString(), parent);
  return message.DoModal();
}

} // namespace

VMHolidayDlg::VMHolidayDlg(QWidget* parent)
    : VMDialog(kHolidayHelpId, kHolidayTemplate, parent), m_edtFrom(new QLineEdit),
      m_edtUntil(new QLineEdit), m_edtName(new QLineEdit) {
  SetTemplateSize(240, 130);
  auto* nameLabel = new VMColorStatic;
  nameLabel->setText(u"Bezeichnung:"_s);
  AddControl(kNameLabel, nameLabel, QRect(12, 44, 56, 10));
  m_edtName->setMaxLength(kMaxNameLength);
  AddControl(kNameEdit, m_edtName, QRect(70, 42, 158, 12));
  auto* fromLabel = new VMColorStatic;
  fromLabel->setText(u"von:"_s);
  AddControl(kFromLabel, fromLabel, QRect(12, 64, 56, 10));
  m_edtFrom->setMaxLength(kDateInputLength);
  AddControl(kFromEdit, m_edtFrom, QRect(70, 62, 60, 12));
  auto* untilLabel = new VMColorStatic;
  untilLabel->setText(u"bis:"_s);
  AddControl(kUntilLabel, untilLabel, QRect(140, 64, 24, 10));
  m_edtUntil->setMaxLength(kDateInputLength);
  AddControl(kUntilEdit, m_edtUntil, QRect(168, 62, 60, 12));
  // The OK button carries kSecondOK, which OnCommand passes on to OnOK.
  AddButton(kSecondOK, u"OK"_s, QRect(108, 108, 56, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(172, 108, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(172, 10, 56, 15));
  m_bNoMinimizeButton = true;
  NewHolidays(true);
}

bool VMHolidayDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  m_edtName->setText(m_strName);
  m_edtFrom->setText(FormatDate(m_dtFrom, 0));
  m_edtUntil->setText(FormatDate(m_dtUntil, 0));
  m_edtName->setFocus(Qt::OtherFocusReason);
  return true;
}

// Only kSecondOK is handled here; every other id, IDCANCEL and help included, goes to the base
// dialog.
bool VMHolidayDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnOK();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMHolidayDlg::Refuse(const QString& text, QLineEdit* field) {
  VMMessageDlg::ShowNotice(text, this);
  field->setFocus(Qt::OtherFocusReason);
}

// The trimmed text is validated before it is parsed. On failure the focus goes back to the field,
// and date is not written, so the caller's variable keeps its old value.
bool VMHolidayDlg::ReadDate(QLineEdit* edit, OleDate& date) {
  const QString text = edit->text().trimmed();
  if (!CheckDateInput(text, false, false)) {
    edit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  ParseDateInput(text, false, false, &date);
  return true;
}

// Walks every stored period by position and compares date parts only, so times of day play no
// part. The period being edited is skipped by its HolidayID. Example with day numbers: stored 1 to
// 10, input 10 to 15. The stored until (10) is not before from (10), and until (15) is not before
// the stored from (1), so they overlap. SetPos leaves the table on another row, which is why
// EditHoliday looks its period up again.
bool VMHolidayDlg::OverlapsStoredPeriod() {
  const OleDate from = m_dtFrom.DatePart();
  const OleDate until = m_dtUntil.DatePart();
  const int32_t count = m_pHolidays->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    m_pHolidays->SetPos(i);
    if (m_pHolidays->GetHolidayID() == m_lHolidayID) continue;
    // Both ends count: one shared day is an overlap.
    if (!(m_pHolidays->GetUntil().DatePart() < from) &&
        !(until < m_pHolidays->GetFrom().DatePart()))
      return true;
  }
  return false;
}

void VMHolidayDlg::OnOK() {
  OleDate from;
  OleDate until;
  if (!ReadDate(m_edtFrom, from) || !ReadDate(m_edtUntil, until)) return;
  // The members take the input before the remaining checks, so a refused OK still leaves them
  // changed; only DoModal's result tells whether they were accepted.
  m_dtFrom = from;
  m_dtUntil = until;
  m_strName = m_edtName->text().trimmed();
  if (m_strName.isEmpty()) {
    Refuse(u"Geben Sie eine Bezeichnung für den Ferienzeitraum ein."_s, m_edtName);
    return;
  }
  // Both dates were read as dates: only the order of the two remains to check.
  if (m_dtUntil.DatePart() < m_dtFrom.DatePart()) {
    Refuse(u"Geben Sie ein gültiges Enddatum für den Ferienzeitraum ein."_s, m_edtUntil);
    return;
  }
  // Only a start strictly before today asks the question; a period starting today passes. Answer 1
  // ("Ändern") returns to the from field, and "OK" goes on to the overlap test.
  if (m_dtFrom.DatePart() < GetToday(false).DatePart() &&
      AskHolidayQuestion(
          u"Der Ferienzeitraum liegt zumindest zum Teil bereits in der Vergangenheit !"_s,
          u"Ändern"_s, u"OK"_s, this) == 1) {
    m_edtFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An overlapping period is never accepted: answer 1 ("Abbruch") ends the dialog with IDCANCEL,
  // and the other answer sends the operator back to the from field.
  if (OverlapsStoredPeriod()) {
    if (AskHolidayQuestion(u"Der eingegebene Ferienzeitraum überschneidet sich mit einem bereits "
                           u"eingetragenen Ferienzeitraum !"_s,
                           u"Abbruch"_s, u"Ändern"_s, this) == 1)
      EndDialog(IDCANCEL);
    else
      m_edtFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  EndDialog(IDOK);
}

int32_t VMHolidayDlg::AddHoliday(QWidget* parent) {
  VMHolidayDlg dlg(parent);
  // Nothing is written unless the dialog ended with IDOK; on cancel the result is -1.
  if (dlg.DoModal() != IDOK) return -1;
  return dlg.m_pHolidays->Add(dlg.m_dtFrom, dlg.m_dtUntil, dlg.m_strName);
}

bool VMHolidayDlg::EditHoliday(QWidget* parent, int32_t holidayId) {
  VMHolidayDlg dlg(parent);
  // Making the stored row current lets the getters below read its values; an unknown holidayId
  // returns false without showing the dialog.
  if (!dlg.m_pHolidays->FindID(holidayId)) return false;
  dlg.m_lHolidayID = holidayId;
  dlg.m_dtFrom = dlg.m_pHolidays->GetFrom();
  dlg.m_dtUntil = dlg.m_pHolidays->GetUntil();
  dlg.m_strName = dlg.m_pHolidays->GetComment();
  if (dlg.DoModal() != IDOK) return false;
  // The overlap test moved through the periods: the changed one is made current again.
  if (!dlg.m_pHolidays->FindID(holidayId)) return false;
  return dlg.m_pHolidays->Edit(dlg.m_dtFrom, dlg.m_dtUntil, dlg.m_strName);
}

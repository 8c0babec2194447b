#include "catalogue/VMConfirmAbstractsDlg.h"

#include "catalogue/AbstractTextEdit.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/QueuedCall.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Books.h"
#include "platform/Platform.h"
#include "services/AcceptAbstract.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kConfirmTemplate = 125;
constexpr uint16_t kConfirmHelpId = 8;

// Stored before the title's earlier abstract when both are kept.
const QString kKeptAbstractSeparator =
    u"\r\n\r\n\r\n************ Bereits vorhandenes Abstract: *************\r\n\r\n"_s;

int AskConfirmation(const QString& text, const QString& caption1, const QString& caption2 = {}) {
  VMMessageDlg box(text, caption1, caption2, QString(), nullptr);
  return box.DoModal();
}

} // namespace

VMConfirmAbstractsDlg::VMConfirmAbstractsDlg(QWidget* parent)
    : VMDialog(kConfirmHelpId, kConfirmTemplate, parent) {
  SetTemplateSize(400, 260);
  m_stcTitle = new VMColorStatic(this);
  m_stcTitle->setText(u"Medientitel:"_s);
  m_stcTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  AddControl(kTitleLabel, m_stcTitle, QRect(10, 40, 50, 13));
  m_edtTitle = new VMColorEdit(this);
  m_edtTitle->setReadOnly(true);
  m_edtTitle->setFocusPolicy(Qt::ClickFocus);
  AddControl(kTitleEdit, m_edtTitle, QRect(62, 40, 328, 13));
  m_edtText = new AbstractTextEdit(this);
  AddControl(kTextEdit, m_edtText, QRect(10, 58, 380, 162));
  AddButton(kAcceptButton, u"&Akzeptieren"_s, QRect(10, 240, 63, 15));
  AddButton(kNextButton, u"&Nächster"_s, QRect(80, 240, 63, 15));
  AddButton(kDeleteButton, u"&Löschen"_s, QRect(150, 240, 63, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(335, 240, 55, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(335, 10, 55, 15));
  m_MoveButtons[0] = {kAcceptButton, 1, 2, 0};
  m_MoveButtons[1] = {kNextButton, 2, 2, 0};
  m_MoveButtons[2] = {kDeleteButton, 3, 2, 0};
  connect(m_edtText, &AbstractTextEdit::Typed, this, [this] { m_bChanged = true; });
}

bool VMConfirmAbstractsDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewAbstracts(false);
  NewBooks(false);
  NewUsers(false);
  if (m_pAbstracts->Count() > 0) {
    ShowNextAbstract();
    m_edtText->setFocus(Qt::OtherFocusReason);
    return true;
  }
  AskConfirmation(u"Es sind zur Zeit keine Abstracts zu bestätigen."_s, u"OK"_s);
  // The modal loop has not begun yet: the dialog ends as soon as it runs.
  QueuedCall::Post(this, [this] { EndDialog(IDCANCEL); });
  return true;
}

bool VMConfirmAbstractsDlg::OnCommand(int id) {
  switch (id) {
    case kAcceptButton:
      OnAccept();
      return true;
    case kNextButton:
      ShowNextAbstract();
      return true;
    case kDeleteButton:
      OnDelete();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMConfirmAbstractsDlg::ShowAbstract(const QString& title, const QString& text) {
  m_strTitle = title;
  m_edtTitle->setText(m_strTitle);
  m_edtTitle->setCursorPosition(0);
  m_edtText->SetStoredText(text);
  m_bChanged = false;
}

void VMConfirmAbstractsDlg::ShowNextAbstract() {
  if (m_bChanged &&
      AskConfirmation(u"Beachten Sie bitte: Sie haben am aktuellen Abstract Änderungen "
                      u"vorgenommen. Wenn Sie jetzt das nächste Abstract ansehen, gehen Ihre "
                      u"Änderungen verloren."_s,
                      u"Abbruch"_s, u"Fortfahren"_s) == 1) {
    return;
  }
  // The rows of the dialog's own selection: an abstract a reader writes meanwhile is in the table
  // but not in it until the next round. One another workstation accepted or deleted meanwhile is
  // passed over; the count is read at each step, as it may shrink once the selection's keys are.
  bool found = false;
  while (!found && m_nIndex + 1 < m_pAbstracts->GetCount())
    found = StandOn(++m_nIndex, false);
  if (!found) {
    m_nIndex = -1;
    // The next round starts on the abstracts waiting then.
    ErrorGuard::Run(false, [&] { m_pAbstracts->Requery(); });
    ShowAbstract(QString(), m_pAbstracts->GetCount() <= 0
                                ? u"Kein Abstract mehr zu bestätigen."_s
                                : u"Keine weiteren Abstracts zu bestätigen. Drücken Sie noch "
                                  u"einmal auf 'Nächstes' um wieder zum ersten zu kommen."_s);
    return;
  }
  QString text = m_pAbstracts->GetAbstract();
  m_pBooks->SelectByID(m_pAbstracts->GetBookID());
  if (!m_pBooks->GetAbstract().isEmpty()) {
    text += kKeptAbstractSeparator + m_pBooks->GetAbstract();
    AskConfirmation(u"Zu dem folgenden Medientitel existiert bereits ein Abstract. Sie können "
                    u"eines von beiden löschen oder beide stehen lassen. Der Knopf 'Löschen' "
                    u"bezieht sich in diesem Fall nur auf das neue Abstract."_s,
                    u"OK"_s);
  }
  ShowAbstract(m_pBooks->GetTitle(), text);
}

bool VMConfirmAbstractsDlg::StandOn(int16_t index, bool tell) {
  try {
    m_pAbstracts->SetPos(index);
    return true;
  } catch (const DbException& error) {
    if (error.Code() != DbException::kRecordDeleted) throw;
    if (tell) ErrorGuard::ShowDbError(error);
    return false;
  }
}

void VMConfirmAbstractsDlg::OnAccept() {
  if (m_nIndex < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // One that another workstation accepted or deleted since it was shown is not accepted again.
  const AcceptResult result =
      StandOn(m_nIndex, true)
          ? AcceptAbstract(*m_pAbstracts, *m_pBooks, *m_pUsers, m_edtText->StoredText())
          : AcceptResult::Gone;
  switch (result) {
    case AcceptResult::Accepted:
      Platform::Instance().MessageBeep(MB_ICONASTERISK);
      break;
    case AcceptResult::Failed:
      // The message has been shown; the abstract stays shown and waiting.
      return;
    case AcceptResult::Gone:
      // Said; the next abstract still waiting follows.
      break;
  }
  --m_nIndex;
  m_bChanged = false;
  ShowNextAbstract();
}

void VMConfirmAbstractsDlg::OnDelete() {
  if (m_nIndex < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (AskConfirmation(u"Wollen Sie das aktuelle Abstract wirklich löschen ?"_s, u"Nein"_s,
                      u"Ja"_s) != 2) {
    return;
  }
  // One that another workstation accepted or deleted meanwhile is gone as wished.
  if (StandOn(m_nIndex, false) && !m_pAbstracts->Delete()) return;
  Platform::Instance().MessageBeep(MB_ICONASTERISK);
  --m_nIndex;
  m_bChanged = false;
  ShowNextAbstract();
}

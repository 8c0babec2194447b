/*
 * Dialog for entering one abstract or notes text. Its mode depends on m_nUserID: a user id of 0 or
 * more stores a reader's pending abstract through m_pAbstracts, and a negative id only hands the
 * text back through Text(). OnInitDialog fills the field with the existing text or an instruction
 * placeholder. Store removes the placeholder if the operator typed after it, then saves according
 * to the mode. m_bChanged is set by the field's Typed signal, and it decides whether OK stores and
 * whether cancel asks first.
 */
#include "catalogue/VMAbstractDlg.h"

#include "catalogue/AbstractTextEdit.h"
#include "data/tables/Abstracts.h"
#include "platform/Platform.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kAbstractTemplate = 137;
constexpr uint16_t kAbstractHelpId = 9;
constexpr uint16_t kNotesHelpId = 10;
// Posted once the dialog shows: the caret goes to the end of the text.
constexpr int kCaretToEnd = WM_USER + 5;

const QString kAbstractPlaceholder =
    u"Löschen Sie diesen Text und geben Sie an dieser Stelle das Abstract ein."_s;
const QString kNotesPlaceholder =
    u"Löschen Sie diesem Text und geben Sie an dieser Stelle Ihre Notizen ein."_s;

int Ask(const QString& text, const QString& caption1, const QString& caption2 = {},
        const QString& caption3 = {}) {
  VMMessageDlg box(text, caption1, caption2, caption3, nullptr);
  return box.DoModal();
}

} // namespace

// The notes mode gets its own help page, and every other id uses the abstract help.
VMAbstractDlg::VMAbstractDlg(const QString& title, int32_t bookId, int32_t userId,
                             const QString& text, QWidget* parent)
    : VMDialog(userId == kTitleNotes ? kNotesHelpId : kAbstractHelpId, kAbstractTemplate, parent),
      m_strTitle(title), m_nUserID(userId), m_nBookID(bookId), m_strText(text) {
  SetTemplateSize(400, 260);
  m_stcTitle = new VMColorStatic(this);
  m_stcTitle->setText(u"Medientitel:"_s);
  m_stcTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  AddControl(kTitleLabel, m_stcTitle, QRect(10, 40, 50, 13));
  m_edtTitle = new VMColorEdit(this);
  m_edtTitle->setReadOnly(true);
  m_edtTitle->setFocusPolicy(Qt::ClickFocus);
  m_edtTitle->setText(m_strTitle);
  m_edtTitle->setCursorPosition(0);
  AddControl(kTitleEdit, m_edtTitle, QRect(62, 40, 328, 13));
  m_edtText = new AbstractTextEdit(this);
  // The tooltip appears only in the abstract help modes, not for notes.
  if (m_nHelpID == kAbstractHelpId) m_edtText->setToolTip(u"geben Sie hier den Text ein"_s);
  AddControl(kTextEdit, m_edtText, QRect(10, 58, 380, 162));
  AddButton(IDOK, u"OK"_s, QRect(270, 240, 55, 15));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(335, 240, 55, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(335, 10, 55, 15));
  // Only typing counts as a change, so filling the field in OnInitDialog leaves m_bChanged false.
  connect(m_edtText, &AbstractTextEdit::Typed, this, [this] { m_bChanged = true; });
}

bool VMAbstractDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewAbstracts(false);
  // Title modes show the caller's text, or the placeholder for the mode when that text is empty.
  if (!IsUserMode()) {
    const bool empty = m_strText.isEmpty();
    m_edtText->SetStoredText(empty ? Placeholder() : m_strText);
    // The caret is moved by a posted message, so it runs after the selection made below.
    if (!empty) PostMessage(kCaretToEnd);
  } else if (m_pAbstracts->Find(m_nBookID, m_nUserID)) {
    Ask(u"Sie haben bereits ein Abstract für diesen Medientitel eingegeben, welches noch noch "
        u"nicht bestätigt wurde. Sie können es jetzt editieren."_s,
        u"OK"_s);
    m_edtText->SetStoredText(m_pAbstracts->GetAbstract());
    PostMessage(kCaretToEnd);
  } else {
    m_edtText->SetStoredText(kAbstractPlaceholder);
  }
  // The instruction selected: the first key typed replaces it. A given text gets its caret at the
  // end once the dialog shows.
  GotoDlgCtrl(m_edtText);
  return true;
}

// Any user id other than kTitleNotes gets the abstract instruction, reader modes included.
const QString& VMAbstractDlg::Placeholder() const {
  return m_nUserID == kTitleNotes ? kNotesPlaceholder : kAbstractPlaceholder;
}

bool VMAbstractDlg::OnUserMessage(int message, intptr_t wParam) {
  if (message == kCaretToEnd) {
    m_edtText->FocusAtEnd();
    return true;
  }
  return VMDialog::OnUserMessage(message, wParam);
}

// The dialog hides while help runs, then shows again and returns focus to the text.
bool VMAbstractDlg::OnCommand(int id) {
  if (id == kHelpButton) {
    ShowWindow(SW_HIDE);
    VMHelpDlg help(m_nHelpID, this);
    help.DoModal();
    ShowWindow(SW_SHOW);
    m_edtText->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return VMDialog::OnCommand(id);
}

// If Store fails the dialog stays open with the text intact.
void VMAbstractDlg::OnOK() {
  if (m_bChanged && !Store()) return;
  m_bChanged = false;
  EndDialog(IDOK);
}

bool VMAbstractDlg::Store() {
  QString text = m_edtText->StoredText();
  // Typed behind the instruction instead of over it: the instruction is no part of the text.
  if (text.startsWith(Placeholder())) {
    // Removes the placeholder together with the whitespace after it. For example, the placeholder
    // followed by "\r\nMy text" leaves "My text".
    qsizetype start = Placeholder().size();
    while (start < text.size() && text[start].isSpace())
      ++start;
    text.remove(0, start);
  }
  if (!IsUserMode()) {
    m_strText = text;
    return true;
  }
  // The minimum length is checked after the placeholder is removed, so the instruction never
  // counts toward it.
  if (text.size() < kMinimumLength) {
    Ask(u"Der Text ist zu kurz. Bitte geben Sie mehr Text ein oder brechen Sie ab."_s, u"OK"_s);
    m_edtText->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // A failed write has shown the engine's message; the reader's text stays in the field.
  if (m_pAbstracts->Find(m_nBookID, m_nUserID)) return m_pAbstracts->Edit(text);
  return m_pAbstracts->Add(m_nBookID, m_nUserID, text);
}

void VMAbstractDlg::OnCancel() {
  if (!m_bChanged) {
    EndDialog(IDCANCEL);
    return;
  }
  switch (Ask(u"Sie haben den aktuellen Text noch nicht gespeichert. Soll er gespeichert werden, "
              u"bevor Sie beenden ?"_s,
              u"Abbruch"_s, u"Nein"_s, u"Ja"_s)) {
    // Ask returns the number of the chosen button: 2 is the second, "Nein", which closes without
    // saving.
    case 2:
      EndDialog(IDCANCEL);
      return;
    // "Ja" stores through OnOK, and a failed store keeps the dialog open.
    case 3:
      OnOK();
      return;
    // "Abbruch" or closing the message box returns to editing.
    default:
      m_edtText->setFocus(Qt::OtherFocusReason);
      return;
  }
}

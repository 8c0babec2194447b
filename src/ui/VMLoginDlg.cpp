/*
 * Runs a two-step login. Each change of the name field is read as a user code or name; once
 * ReadCode accepts it, the focus moves to the password field, and each change there is read as a
 * password. m_bNameAccepted decides which field may hold the focus, and FilterEvent sends any
 * other focus back to it. A right password sets g_bAdminRights from the accepted user's kinds and
 * ends with IDOK; a wrong one, reported through m_lPassword, ends with -3.
 */
#include "ui/VMLoginDlg.h"

#include "platform/Platform.h"
#include "services/CodeEntry.h"
#include "ui/ReadCode.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

bool g_bAdminRights = false;

VMLoginDlg::VMLoginDlg(uint16_t roles, QWidget* parent)
    : VMDialog(27, 113, parent), m_stcPassword(new VMColorStatic), m_stcName(new VMColorStatic),
      m_editName(new QLineEdit), m_editPassword(new QLineEdit), m_nRoles(roles) {
  SetTemplateSize(269, 138);
  m_stcName->setText(u"Name/Code:"_s);
  m_stcPassword->setText(u"Paßwort:"_s);
  AddControl(kNameLabel, m_stcName, QRect(14, 50, 50, 10));
  AddControl(kNameEdit, m_editName, QRect(70, 48, 180, 12));
  AddControl(kPasswordLabel, m_stcPassword, QRect(14, 72, 50, 10));
  AddControl(kPasswordEdit, m_editPassword, QRect(70, 70, 80, 12));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(210, 118, 50, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(210, 8, 50, 14));
  m_editName->setMaxLength(51);
  m_editPassword->setMaxLength(8);
  m_editPassword->setEchoMode(QLineEdit::Password);
  m_editName->installEventFilter(this);
  m_editPassword->installEventFilter(this);
  // Reading a name, code or password reads the users.
  connect(m_editName, &QLineEdit::textChanged, this, GuardedSlot([this] { OnNameChanged(); }));
  connect(m_editPassword, &QLineEdit::textChanged, this,
          GuardedSlot([this] { OnPasswordChanged(); }));
}

bool VMLoginDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  m_editName->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMLoginDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_strName = m_editName->text();
    m_strPassword = m_editPassword->text();
  } else {
    m_editName->setText(m_strName);
    m_editPassword->setText(m_strPassword);
  }
}

void VMLoginDlg::WriteFields() {
  // Blocking both fields' signals keeps the written-back text from calling OnNameChanged or
  // OnPasswordChanged again.
  const QSignalBlocker nameBlocker(m_editName);
  const QSignalBlocker passwordBlocker(m_editPassword);
  UpdateData(false);
}

void VMLoginDlg::OnNameChanged() {
  UpdateData(true);
  // The caller's roles plus CODE_USER and CODE_USERNAME are the kinds passed in; what kinds holds
  // after a successful read is kept in m_nKinds, where the password step tests ROLE_ADMIN.
  int16_t kinds = static_cast<int16_t>(m_nRoles | CODE_USER | CODE_USERNAME);
  if (ReadCode(&m_strName, &m_strName, &m_lPassword, &kinds, CodeEntryMode::Staff)) {
    m_bNameAccepted = true;
    m_nKinds = kinds;
    m_editPassword->setFocus(Qt::OtherFocusReason);
  }
  WriteFields();
  // Puts the cursor behind the text, without a selection, where the next typed character lands.
  m_editName->end(false);
}

void VMLoginDlg::OnPasswordChanged() {
  // The password belongs to an accepted user; before that the field is locked.
  if (!m_bNameAccepted) return;
  UpdateData(true);
  int16_t kinds = CODE_PASSWORD;
  const bool right =
      ReadCode(&m_strPassword, &m_strPassword, &m_lPassword, &kinds, CodeEntryMode::Staff);
  // The fields show what ReadCode left before the dialog may end.
  WriteFields();
  if (right) {
    // Each login decides afresh, so a lender's login never inherits an administrator's rights.
    g_bAdminRights = (m_nKinds & ROLE_ADMIN) != 0;
    EndDialog(IDOK);
  } else if (m_lPassword == kWrongPassword) {
    EndDialog(kWrongPassword);
  }
}

bool VMLoginDlg::OnCommand(int id) {
  if (id != kHelpButton) return VMDialog::OnCommand(id);
  VMHelpDlg help(m_nHelpID, this);
  help.DoModal();
  // After the help dialog, the field of the current step gets the keyboard back.
  FocusCurrentField();
  return true;
}

void VMLoginDlg::FocusCurrentField() {
  (m_bNameAccepted ? m_editPassword : m_editName)->setFocus(Qt::OtherFocusReason);
}

bool VMLoginDlg::FilterEvent(QObject* watched, QEvent* event) {
  // Waiting for the name locks the password field, and the other way round.
  if (event->type() == QEvent::FocusIn && ((watched == m_editName && m_bNameAccepted) ||
                                           (watched == m_editPassword && !m_bNameAccepted))) {
    FocusCurrentField();
  }
  // The focus event still goes on to the base after the refocus.
  return VMDialog::FilterEvent(watched, event);
}

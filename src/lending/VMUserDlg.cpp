/*
 * A form for entering a new user or changing one, working on the current record of m_pUsers. The
 * constructor builds the controls in tab order. OnInitDialog loads the status, gender, birthday
 * and password from the record, or sets defaults for a new user, and hides the fields the
 * configuration switches off. DoDataExchange moves the plain text fields and the two check boxes
 * between controls and record through kBoundUserTexts, while gender, birthday, status and password
 * stay in members until WriteRecord. The loaded copies of status, password and birthday let
 * AskForNewCard and WriteRecord tell what changed. OnOK trims, checks the entries in order and
 * writes before closing with IDOK.
 */
#include "lending/VMUserDlg.h"

#include "common/Conversions.h"
#include "common/RandomNumber.h"
#include "common/TextHelpers.h"
#include "data/engine/SqlLiterals.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/UserRecords.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "services/CodeEntry.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The text fields bound straight to the record.
struct BoundUserText {
  int id;
  // A pointer to the UserRecords member the edit with this id is bound to.
  QString UserRecords::*field;
};
// Both directions of DoDataExchange walk this table, so a text field added here is read and
// written with no other change there. Gender and birthday are left out because they pass through
// m_strSex and m_strBirthday and reach the record in WriteRecord.
constexpr std::array<BoundUserText, 10> kBoundUserTexts{{
    {VMUserDlg::kSurnameEdit, &UserRecords::m_Surname},
    {VMUserDlg::kNameEdit, &UserRecords::m_Name},
    {VMUserDlg::kIdentifierEdit, &UserRecords::m_Identifier},
    {VMUserDlg::kGroupEdit, &UserRecords::m_Group},
    {VMUserDlg::kStreetEdit, &UserRecords::m_Street},
    {VMUserDlg::kCityEdit, &UserRecords::m_City},
    {VMUserDlg::kTelephoneEdit, &UserRecords::m_Telephone},
    {VMUserDlg::kVariable1Edit, &UserRecords::m_Variable1},
    {VMUserDlg::kVariable2Edit, &UserRecords::m_Variable2},
    {VMUserDlg::kCommentsEdit, &UserRecords::m_Comments},
}};

// Template rows (dialog units) of both columns, one every 15 units.
constexpr int UserFormRow(int row) { return 44 + row * 15; }

} // namespace

// Rows come from UserFormRow: row 0 lies at y 44 and row 9 at y 179, with labels 2 units lower to
// line up with the 12-unit edits.
VMUserDlg::VMUserDlg(uint16_t editFlag, QWidget* parent)
    : VMDialog(6, 121, parent), m_nEditFlag(editFlag) {
  SetTemplateSize(400, 232);
  // Created in the order the operator goes through the fields (the tab order).
  AddLabel(-1, u"Name:"_s, QRect(12, UserFormRow(0) + 2, 52, 10));
  AddEdit(kSurnameEdit, 50, QRect(66, UserFormRow(0), 122, 12));
  AddLabel(-1, u"Vorname:"_s, QRect(12, UserFormRow(1) + 2, 52, 10));
  AddEdit(kNameEdit, 50, QRect(66, UserFormRow(1), 122, 12));
  AddLabel(-1, u"Identifier:"_s, QRect(12, UserFormRow(2) + 2, 52, 10));
  AddEdit(kIdentifierEdit, 50, QRect(66, UserFormRow(2), 122, 12));
  AddLabel(kGroupLabel, u"Klasse:"_s, QRect(12, UserFormRow(3) + 2, 52, 10));
  AddEdit(kGroupEdit, 50, QRect(66, UserFormRow(3), 122, 12));
  AddLabel(kSexLabel, u"Geschlecht:"_s, QRect(12, UserFormRow(4) + 2, 52, 10));
  // One character is enough, since OnChangeSex reduces any entry to "m", "w" or nothing.
  AddEdit(kSexEdit, 1, QRect(66, UserFormRow(4), 16, 12));
  // Wide enough to show the longest date typed ("13 . 04 . 2012") whole.
  AddLabel(kBirthdayLabel, u"Geburtstag:"_s, QRect(88, UserFormRow(4) + 2, 42, 10));
  AddEdit(kBirthdayEdit, kDateInputLength, QRect(130, UserFormRow(4), 58, 12));
  AddLabel(kStreetLabel, u"Straße, Nr.:"_s, QRect(12, UserFormRow(5) + 2, 52, 10));
  AddEdit(kStreetEdit, 50, QRect(66, UserFormRow(5), 122, 12));
  AddLabel(kCityLabel, u"PLZ, Stadt:"_s, QRect(12, UserFormRow(6) + 2, 52, 10));
  AddEdit(kCityEdit, 50, QRect(66, UserFormRow(6), 122, 12));
  AddLabel(kTelephoneLabel, u"Telefon:"_s, QRect(12, UserFormRow(7) + 2, 52, 10));
  AddEdit(kTelephoneEdit, 50, QRect(66, UserFormRow(7), 122, 12));

  // The right-hand column; HideSwitchedOffFields replaces its three labels with the configured
  // names.
  AddLabel(kVariable1Label, u"Variabel 1:"_s, QRect(202, UserFormRow(0) + 2, 52, 10));
  AddEdit(kVariable1Edit, 200, QRect(256, UserFormRow(0), 132, 12));
  AddLabel(kVariable2Label, u"Variabel 2:"_s, QRect(202, UserFormRow(1) + 2, 52, 10));
  AddEdit(kVariable2Edit, 200, QRect(256, UserFormRow(1), 132, 12));
  AddLabel(kCommentsLabel, u"Variabel 3:"_s, QRect(202, UserFormRow(2) + 2, 52, 10));
  AddEdit(kCommentsEdit, 200, QRect(256, UserFormRow(2), 132, 12));

  AddLabel(kStatusLabel, u"Status:"_s, QRect(202, UserFormRow(3) + 2, 52, 10));
  m_radReader = new QRadioButton(u"Leser"_s);
  AddControl(kReaderRadio, m_radReader, QRect(256, UserFormRow(3), 90, 12));
  m_radLender = new QRadioButton(u"Verleiher"_s);
  AddControl(kLenderRadio, m_radLender, QRect(256, UserFormRow(3) + 12, 90, 12));
  m_radAdministrator = new QRadioButton(u"Systembetreuer"_s);
  AddControl(kAdministratorRadio, m_radAdministrator, QRect(256, UserFormRow(3) + 24, 90, 12));
  m_chkPermission = new QCheckBox(u"ausleihberechtigt"_s);
  // Both boxes are read and set in DoDataExchange, not through OnCommand.
  AddControl(kPermissionCheck, m_chkPermission, QRect(256, UserFormRow(6) - 2, 90, 12));
  m_chkTeacher = new QCheckBox(u"Gruppenleiter"_s);
  AddControl(kTeacherCheck, m_chkTeacher, QRect(256, UserFormRow(7) - 4, 90, 12));

  AddLabel(-1, u"Konto:"_s, QRect(202, UserFormRow(8) + 2, 52, 10));
  // maxChars 0 sets no limit. The field is read-only and shows the record's account, refreshed on
  // every data exchange.
  AddEdit(kAccountEdit, 0, QRect(256, UserFormRow(8), 70, 12))->setReadOnly(true);
  AddButton(kPayButton, u"&bezahlen"_s, QRect(330, UserFormRow(8) - 1, 58, 14));
  AddLabel(kPasswordLabel, u"Paßwort:"_s, QRect(202, UserFormRow(9) + 4, 52, 10));
  AddButton(kShowPasswordButton, u"&anzeigen"_s, QRect(256, UserFormRow(9) + 1, 62, 14));
  AddButton(kNewPasswordButton, u"&neu vergeben"_s, QRect(322, UserFormRow(9) + 1, 66, 14));

  AddButton(kSecondOK, u"OK"_s, QRect(270, 210, 56, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(334, 210, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(334, 10, 56, 15));

  // The form writes its controls with their signals blocked: only the operator's typing counts.
  connect(qobject_cast<QLineEdit*>(GetDlgItem(kSexEdit)), &QLineEdit::textChanged, this,
          &VMUserDlg::OnChangeSex);
  NewUsers(true);
}

// A length limit is set only for a positive maxChars.
QLineEdit* VMUserDlg::AddEdit(int id, int maxChars, const QRect& dialogUnits) {
  auto* edit = new QLineEdit;
  if (maxChars > 0) edit->setMaxLength(maxChars);
  AddControl(id, edit, dialogUnits);
  return edit;
}

// A label with a negative id is parented and placed by hand and not registered under an id, so
// GetDlgItem cannot find it. Labels with an id go through AddControl.
VMColorStatic* VMUserDlg::AddLabel(int id, const QString& text, const QRect& dialogUnits) {
  auto* label = new VMColorStatic;
  label->setText(text);
  if (id < 0) {
    label->setParent(this);
    label->setGeometry(DialogUnitsToPixels(dialogUnits));
  } else {
    AddControl(id, label, dialogUnits);
  }
  return label;
}

bool VMUserDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  HideSwitchedOffFields();

  auto* identifier = GetDlgItem(kIdentifierEdit);
  // Editing: the loaded status, password and birthday text are kept twice so that changes can be
  // detected later. The identifier is open only when the record already holds one; otherwise
  // CheckIdentity opens it on a clash.
  if (m_nEditFlag == kEditUser) {
    m_nStatus = m_nLoadedStatus = m_pUsers->GetStatus();
    m_strSex = m_pUsers->GetSex();
    m_strBirthday = m_strLoadedBirthday = m_pUsers->GetBirthdayText();
    m_lPassword = m_lLoadedPassword = m_pUsers->GetPassword();
    identifier->setEnabled(!m_pUsers->GetIdentifier().isEmpty());
  } else {
    m_pUsers->SetActualized(GetToday(true));
    m_pUsers->SetPermission(true);
    m_pUsers->SetTeacher(false);
    m_pUsers->SetAccount(Currency());
    // A card number needs the digit of the card copy: a new user holds the first card.
    m_pUsers->SetCardExemplar(0);
    m_nStatus = m_nLoadedStatus = kReader;
    // Every new user gets a random password, a reader too.
    m_lPassword = m_lLoadedPassword = static_cast<uint32_t>(RandomNumber());
    m_strSex.clear();
    m_strBirthday.clear();
    m_strLoadedBirthday.clear();
    identifier->setEnabled(false);
  }
  m_radReader->setChecked(m_nStatus == kReader);
  m_radLender->setChecked(m_nStatus == kLender);
  m_radAdministrator->setChecked(m_nStatus == kAdministrator);
  // Only an administrator may make another one.
  m_radAdministrator->setEnabled(g_bAdminRights);
  // Sets the password buttons to match the loaded status.
  SetStatus(m_nStatus);
  UpdateData(false);
  GetDlgItem(kSurnameEdit)->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMUserDlg::HideSwitchedOffFields() {
  const ConfigRecords* config = g_pConfigSet;
  // With no configuration every field stays shown.
  if (config == nullptr) return;
  const struct {
    bool on;
    int edit;
    int label;
  } switched[] = {
      {config->m_User_Sex, kSexEdit, kSexLabel},
      {config->m_User_Birthday, kBirthdayEdit, kBirthdayLabel},
      {config->m_User_Street, kStreetEdit, kStreetLabel},
      {config->m_User_City, kCityEdit, kCityLabel},
      {config->m_User_Telephone, kTelephoneEdit, kTelephoneLabel},
      {config->m_User_Group, kGroupEdit, kGroupLabel},
  };
  for (const auto& field : switched) {
    if (field.on) continue;
    // The edit is hidden; its label is only emptied, not hidden.
    GetDlgItem(field.edit)->hide();
    qobject_cast<VMColorStatic*>(GetDlgItem(field.label))->clear();
  }
  const auto label = [this](int id) { return qobject_cast<VMColorStatic*>(GetDlgItem(id)); };
  // The comments field is switched by m_User_Comments and takes its label from m_User_Var3Name.
  if (config->m_User_Comments) {
    label(kCommentsLabel)->setText(config->m_User_Var3Name + u':');
  } else {
    GetDlgItem(kCommentsEdit)->hide();
    label(kCommentsLabel)->clear();
  }
  const struct {
    bool on;
    const QString& name;
    int edit;
    int label;
  } variables[] = {
      {config->m_User_Var1, config->m_User_Var1Name, kVariable1Edit, kVariable1Label},
      {config->m_User_Var2, config->m_User_Var2Name, kVariable2Edit, kVariable2Label},
  };
  // When switched off, a variable field loses its edit and its label together; when on, the label
  // shows the configured name with a colon.
  for (const auto& field : variables) {
    if (field.on) {
      label(field.label)->setText(field.name + u':');
    } else {
      GetDlgItem(field.edit)->hide();
      GetDlgItem(field.label)->hide();
    }
  }
}

void VMUserDlg::DoDataExchange(bool saveAndValidate) {
  UserRecords& record = *m_pUsers->GetSet();
  const auto edit = [this](int id) { return qobject_cast<QLineEdit*>(GetDlgItem(id)); };
  // Blocks the gender edit's signals for the whole exchange, since setText in the load branch
  // would otherwise run OnChangeSex, which calls UpdateData itself.
  const QSignalBlocker sexBlocker(edit(kSexEdit));
  // Saving writes straight into the current record, so an exchange run by OnChangeSex or OnPay
  // changes the record before OK.
  if (saveAndValidate) {
    for (const BoundUserText& bound : kBoundUserTexts)
      record.*bound.field = edit(bound.id)->text();
    m_strSex = edit(kSexEdit)->text();
    m_strBirthday = edit(kBirthdayEdit)->text();
    record.m_Permission = m_chkPermission->isChecked();
    record.m_Teacher = m_chkTeacher->isChecked();
  } else {
    for (const BoundUserText& bound : kBoundUserTexts)
      edit(bound.id)->setText(record.*bound.field);
    edit(kSexEdit)->setText(m_strSex);
    edit(kBirthdayEdit)->setText(m_strBirthday);
    m_chkPermission->setChecked(record.m_Permission);
    m_chkTeacher->setChecked(record.m_Teacher);
  }
  // Runs in both directions: the account changes only in the record (OnPay), so the read-only edit
  // always mirrors the record.
  edit(kAccountEdit)->setText(CurrencyToStr(record.m_Account, false));
}

// Radio clicks arrive here as commands and set m_nStatus; the radios are not read again on OK.
bool VMUserDlg::OnCommand(int id) {
  switch (id) {
    case kReaderRadio:
      SetStatus(kReader);
      return true;
    case kLenderRadio:
      SetStatus(kLender);
      return true;
    case kAdministratorRadio:
      SetStatus(kAdministrator);
      return true;
    case kNewPasswordButton:
      OnNewPassword();
      return true;
    case kPayButton:
      OnPay();
      return true;
    case kShowPasswordButton:
      OnShowPassword();
      return true;
    case kSecondOK:
      OnOK();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// Changes only the member and the two password buttons, never the radios. Statuses are 1, 2 or 4.
void VMUserDlg::SetStatus(int16_t status) {
  m_nStatus = status;
  // Readers get a password too, but nobody sees or changes it; without administrator rights no
  // password is shown at all.
  const bool staff = status != kReader;
  GetDlgItem(kShowPasswordButton)->setEnabled(staff && g_bAdminRights);
  GetDlgItem(kNewPasswordButton)->setEnabled(staff);
}

// Runs on each edit of the gender field. The whole form is first read into the record, then the
// text is reduced: an "m" in either case gives "m", otherwise a "w" gives "w", otherwise a beep
// clears it. "m" wins when both occur, and typing "W" shows "w". The cursor then goes behind the
// single character.
void VMUserDlg::OnChangeSex() {
  UpdateData(true);
  if (m_strSex.isEmpty()) return;
  if (m_strSex.contains(u'm', Qt::CaseInsensitive)) {
    m_strSex = u"m"_s;
  } else if (m_strSex.contains(u'w', Qt::CaseInsensitive)) {
    m_strSex = u"w"_s;
  } else {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    m_strSex.clear();
  }
  UpdateData(false);
  qobject_cast<QLineEdit*>(GetDlgItem(kSexEdit))->setCursorPosition(1);
}

// Readers are refused with a beep; SetStatus also disables the button for them.
void VMUserDlg::OnNewPassword() {
  if (m_nStatus == kReader) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  VMMessageDlg question(u"Wollen Sie diesem Benutzer wirklich ein neues Paßwort zuweisen ?"_s,
                        u"Neues Paßwort"_s, u"Abbruch"_s, QString(), this);
  // The second button is "Abbruch" (result 2); any other result draws a new random password. It
  // stays in m_lPassword until WriteRecord puts it into the record on OK.
  if (question.DoModal() != 2) m_lPassword = static_cast<uint32_t>(RandomNumber());
}

// Saves the form first, so that values typed so far survive the UpdateData(false) at the end.
void VMUserDlg::OnPay() {
  UpdateData(true);
  // The examples use the program locale's decimal point, for example '1,00' where it is a comma.
  const QString separator = ProgramLocale().decimalPoint();
  const QString prompt =
      u"Geben Sie den Betrag ein, der auf das Konto gutgeschrieben werden soll. (z.B. '1"_s +
      separator + u"00' oder '2"_s + separator + u"25')"_s;
  QString entered;
  Currency amount;
  // Only the canonical form is taken, so that "1,5" is never read as 15 or 1.05.
  for (;;) {
    VMInputDlg input(prompt, entered, 6, this);
    if (input.DoModal() != IDOK) return;
    entered = input.Value();
    if (StrToPlainCurrency(amount, entered)) break;
  }
  // An account never paid into (NULL) starts at zero rather than swallow the payment.
  const Currency account = m_pUsers->GetAccount();
  // The payment goes into the record at once, not on OK.
  m_pUsers->SetAccount((account.IsNull() ? Currency() : account) + amount);
  UpdateData(false);
}

// "Abbruch" (result 1) ends without showing anything. The password shown is m_lPassword, so a new
// one drawn in this run shows before it is written.
void VMUserDlg::OnShowPassword() {
  VMMessageDlg question(u"Wollen Sie jetzt das Paßwort angezeigt bekommen ? (Es sollte Ihnen "
                        u"niemand über die Schulter gucken können !)"_s,
                        u"Abbruch"_s, u"Anzeigen"_s, QString(), this);
  if (question.DoModal() == 1) return;
  VMMessageDlg shown(u"Das Paßwort ist: '."_s + QString::number(m_lPassword) + u"'"_s, u"OK"_s,
                     QString(), QString(), this);
  shown.DoModal();
}

// Returns nothing, so OnOK can end with return Refuse(...).
void VMUserDlg::Refuse(int editId) {
  Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
  GetDlgItem(editId)->setFocus(Qt::OtherFocusReason);
}

void VMUserDlg::OnOK() {
  // The trimmed and lowered values are written back to the controls, so the form shows what is
  // checked and stored.
  UpdateData(true);
  m_pUsers->TrimFields();
  m_strSex = m_strSex.toLower();
  UpdateData(false);

  const ConfigRecords* config = g_pConfigSet;
  if (m_pUsers->GetSurname().isEmpty()) return Refuse(kSurnameEdit);
  if (m_pUsers->GetName().isEmpty()) return Refuse(kNameEdit);
  if (!NameHoldsNoCode(kSurnameEdit) || !NameHoldsNoCode(kNameEdit)) return;
  // Checked only when the gender field is switched on: after lowering, the text must contain "m"
  // or "w". With no configuration, neither this check nor the birthday check runs.
  if (config != nullptr && config->m_User_Sex && !m_strSex.isEmpty() && !m_strSex.contains(u'm') &&
      !m_strSex.contains(u'w'))
    return Refuse(kSexEdit);
  if (config != nullptr && config->m_User_Birthday && !m_strBirthday.isEmpty() &&
      !CheckDateInput(m_strBirthday, false, true))
    return Refuse(kBirthdayEdit);
  // Runs after the field checks, so the namesake search uses trimmed names.
  if (!CheckIdentity()) return;
  // Only an edited user is asked about a new card; a new user got card copy 0 in OnInitDialog.
  if (m_nEditFlag == kEditUser) AskForNewCard();
  WriteRecord();
  EndDialog(IDOK);
}

// Checks the control's text, not the record; HoldsCode decides.
bool VMUserDlg::NameHoldsNoCode(int editId) {
  QWidget* field = GetDlgItem(editId);
  const QString name = qobject_cast<QLineEdit*>(field)->text();
  if (!HoldsCode(name)) return true;
  VMMessageDlg::ShowNotice(
      u"Der Name '"_s + name +
          u"' enthält einen Code. Bitte geben Sie den Namen ohne den Code ein."_s,
      this);
  field->setFocus(Qt::OtherFocusReason);
  return false;
}

bool VMUserDlg::CheckIdentity() {
  // The names are compared as values in the database's comparison (case ignored), quotes and all,
  // so that "O'Brien" finds "O'Brien". An empty identifier adds no condition: a user without one
  // clashes with every namesake.
  const QString identifier = m_pUsers->GetIdentifier();
  // Example: a new "Anna Meyer" with no identifier matches every stored Anna Meyer.
  QString where = u" AND Surname="_s + SqlLiterals::Quote(m_pUsers->GetSurname()) +
                  u" AND UsersTab.Name="_s + SqlLiterals::Quote(m_pUsers->GetName());
  if (!identifier.isEmpty()) where += u" AND Identifier="_s + SqlLiterals::Quote(identifier);
  Users namesakes(m_pUsers->GetDatabase());
  const int32_t found = namesakes.Find(where, 2, -1);
  QString list;
  for (int32_t i = 0; i < found; ++i) {
    namesakes.SetPos(i);
    // The user's own record is skipped by its id, so editing a user never clashes with itself.
    if (namesakes.GetUserID() != m_pUsers->GetUserID())
      list += namesakes.GetDisplayName(false) + u"\n\r"_s;
  }
  if (list.isEmpty()) return true;
  VMMessageDlg message(
      u"Folgende, bereits eingetragene Benutzer haben die gleiche Identität:\n\r\n\r"_s + list +
          u"\n\rBitte geben Sie einen "_s + (identifier.isEmpty() ? QString() : u"anderen "_s) +
          u"Identifier ein, der den neuen Benutzer eindeutig kennzeichnet oder brechen Sie ab, "
          u"wenn der Benutzer einer der bereits eingetragenen ist."_s,
      u"OK"_s, QString(), QString(), this);
  message.DoModal();
  // The identifier field is enabled even when OnInitDialog disabled it, so the operator can tell
  // the users apart.
  QWidget* edit = GetDlgItem(kIdentifierEdit);
  edit->setEnabled(true);
  edit->setFocus(Qt::OtherFocusReason);
  return false;
}

void VMUserDlg::AskForNewCard() {
  // A changed password, or a change to or from reader, makes the old card wrong.
  const bool statusMatters =
      m_nStatus != m_nLoadedStatus && (m_nStatus == kReader || m_nLoadedStatus == kReader);
  QString text;
  if (m_lPassword != m_lLoadedPassword || statusMatters)
    text = u"Sie haben den Benutzerstatus und/oder das Passwort geändert. "_s;
  text += u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s;
  VMMessageDlg question(text, u"Nein"_s, u"Ja"_s, QString(), this);
  // Button 2 is "Ja". Any other result leaves the card copy and m_bReprintCard unchanged, though
  // the status and password are still written.
  if (question.DoModal() != 2) return;
  // A card copy never recorded (NULL) counts as the first.
  const int16_t exemplar = std::max<int16_t>(m_pUsers->GetCardExemplar(), 0);
  // The copy number stays one digit: 3 becomes 4, and 9 wraps to 0.
  m_pUsers->SetCardExemplar(static_cast<int16_t>((exemplar + 1) % 10));
  m_bReprintCard = true;
}

// The birthday is parsed only when its text differs from the loaded one; otherwise the stored date
// is left untouched, and an empty text sets it to NULL. Gender, status and password are always
// written.
void VMUserDlg::WriteRecord() {
  m_pUsers->SetSex(m_strSex);
  if (m_strBirthday.isEmpty()) {
    m_pUsers->SetBirthdayNull();
  } else if (m_strBirthday != m_strLoadedBirthday) {
    OleDate birthday;
    ParseDateInput(m_strBirthday, false, false, &birthday);
    m_pUsers->SetBirthday(birthday);
  }
  m_pUsers->SetStatus(m_nStatus);
  m_pUsers->SetPassword(m_lPassword);
}

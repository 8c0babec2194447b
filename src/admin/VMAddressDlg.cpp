/*
 * Builds six label-and-edit rows for one address, fills them at the opening from the current
 * record of m_pAddress, and copies them to and from the member strings through DoDataExchange. The
 * "OK" button carries kSecondOK, and OnCommand sends it to OnOK. OnOK checks the name first; only
 * a successful Edit of all six fields ends the dialog with IDOK. Any refusal or failed write
 * leaves the dialog open with the operator's input.
 */
#include "admin/VMAddressDlg.h"

#include "common/TextHelpers.h"
#include "data/tables/Address.h"
#include "platform/Platform.h"
#include "ui/DataExchange.h"
#include "ui/LimitedTextEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kAddressHelpId = 0;
constexpr int kAddressTemplate = 171;

} // namespace

VMAddressDlg::VMAddressDlg(QWidget* parent)
    : VMDialog(kAddressHelpId, kAddressTemplate, parent), m_edtName(new QLineEdit),
      m_edtAddress(new LimitedTextEdit(kAddressLength)),
      m_edtPostalAddress(new LimitedTextEdit(kAddressLength)), m_edtTelephone(new QLineEdit),
      m_edtFax(new QLineEdit), m_edtComments(new LimitedTextEdit(kCommentsLength)) {
  SetTemplateSize(300, 234);
  // Each row has a label id and text, an edit id and widget, a top y and an edit height: 12 for
  // one-line fields, 32 for the multi-line fields.
  const struct {
    int labelId;
    const char16_t* label;
    int editId;
    QWidget* edit;
    int y;
    int height;
  } rows[] = {
      {428, u"Name:", kNameEdit, m_edtName, 42, 12},
      {301, u"Hausadresse:", kAddressEdit, m_edtAddress, 58, 32},
      {298, u"Postanschrift:", kPostalAddressEdit, m_edtPostalAddress, 94, 32},
      {296, u"Telefon:", kTelephoneEdit, m_edtTelephone, 130, 12},
      {292, u"Telefax:", kFaxEdit, m_edtFax, 146, 12},
      {289, u"Bemerkungen:", kCommentsEdit, m_edtComments, 162, 32},
  };
  for (const auto& row : rows) {
    auto* label = new VMColorStatic;
    label->setText(QString::fromUtf16(row.label));
    // The label sits 2 units below its edit's top and is 10 high, so it lines up with the edit's
    // first line. The labels start at x 12, the edits at x 78.
    AddControl(row.labelId, label, QRect(12, row.y + 2, 62, 10));
    AddControl(row.editId, row.edit, QRect(78, row.y, 210, row.height));
  }
  m_edtName->setMaxLength(kNameLength);
  m_edtTelephone->setMaxLength(kTelephoneLength);
  m_edtFax->setMaxLength(kTelephoneLength);
  AddButton(kSecondOK, u"OK"_s, QRect(168, 214, 56, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(232, 214, 56, 14));
  m_bNoMinimizeButton = true;
  NewAddress(true);
}

bool VMAddressDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // The fields are read before UpdateData(false), which puts them into the edits; in the other
  // order, empty strings would be shown.
  m_pAddress->GetFields(m_strName, m_strAddress, m_strPostalAddress, m_strTelephone, m_strFax,
                        m_strComments);
  UpdateData(false);
  m_edtName->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMAddressDlg::DoDataExchange(bool saveAndValidate) {
  const DataExchange dx(saveAndValidate);
  dx.Text(m_edtName, m_strName, kNameLength);
  dx.Text(m_edtAddress, m_strAddress, kAddressLength);
  dx.Text(m_edtPostalAddress, m_strPostalAddress, kAddressLength);
  dx.Text(m_edtTelephone, m_strTelephone, kTelephoneLength);
  dx.Text(m_edtFax, m_strFax, kTelephoneLength);
  dx.Text(m_edtComments, m_strComments, kCommentsLength);
}

bool VMAddressDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnOK();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMAddressDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Returns the text of the first rule the name breaks, or an empty string when the name is
  // accepted.
  const QString refusal = [this]() -> QString {
    for (const QChar c : kQuoteCharacters)
      if (m_strName.contains(c))
        return u"Verwenden Sie bitte keine "_s + kQuoteCharactersName + u" im Namen !"_s;
    // The quote check runs on the untrimmed text. The trimmed name is the one checked for
    // emptiness and uniqueness, and the one written.
    m_strName = m_strName.trimmed();
    if (m_strName.isEmpty()) return u"Sie müssen einen Namen eingeben !"_s;
    // The name identifies the address in the pick lists: it stays unique.
    const int32_t id = m_pAddress->GetAddressID();
    const bool taken = m_pAddress->FindOtherName(m_strName, id);
    // After the search for another address of that name, FindID puts the object back on the
    // address being edited, which the Edit below writes.
    m_pAddress->FindID(id);
    return taken ? u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s : QString();
  }();
  if (!refusal.isEmpty()) {
    VMMessageDlg::ShowNotice(refusal, this);
    m_edtName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // On a failed write the dialog stays open with every edit.
  if (!m_pAddress->Edit(m_strName, m_strAddress, m_strPostalAddress, m_strTelephone, m_strFax,
                        m_strComments))
    return;
  EndDialog(IDOK);
}

/*
 * Edits a user group's name and picks its leader from the users flagged as Teacher, returning both
 * through GetName and GetLeader after IDOK. The constructor lays out the hint, the name edit and
 * the leader combo. OnInitDialog drops the title header, fills the combo through FillLeaders and
 * loads the name with UpdateData(false). The OK button runs OnOK, which reads the edit back
 * through DoDataExchange and rejects an invalid or taken name and a missing leader. Only then does
 * it store the chosen leader's UserID and end the dialog.
 */
#include "lending/VMUserGroupDlg.h"

#include "common/TextHelpers.h"
#include "data/tables/Groups.h"
#include "data/tables/Users.h"
#include "lending/NameCollation.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// m_strFormerName keeps the name as passed, so OnOK can tell a real rename from keeping the
// group's own name.
VMUserGroupDlg::VMUserGroupDlg(const QString& name, int32_t leaderId, QWidget* parent)
    : VMDialog(44, 202, parent), m_strName(name), m_strFormerName(name), m_lLeader(leaderId),
      m_stcHint(new VMColorStatic), m_stcName(new VMColorStatic), m_stcLeader(new VMColorStatic),
      m_edtName(new QLineEdit), m_cmbLeader(new QComboBox) {
  SetTemplateSize(260, 136);
  m_stcHint->setText(u"Geben Sie die Gruppenbezeichnung ein und wählen Sie den Leiter der Gruppe "
                     u"aus. Wenn der gewünschte Gruppenleiter nicht in der Liste steht, wurde ihm "
                     u"noch nicht die Eigenschaft 'Gruppenleiter' zugewiesen (im Dialog "
                     u"'Benutzerdaten')."_s);
  m_stcHint->setWordWrap(true);
  m_stcHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddControl(kHint, m_stcHint, QRect(12, 10, 236, 44));
  m_stcName->setText(u"Gruppenbezeichnung:"_s);
  AddControl(kNameLabel, m_stcName, QRect(12, 62, 76, 10));
  // The same 50-character limit is passed to CheckDesignation in OnOK.
  m_edtName->setMaxLength(50);
  AddControl(kNameEdit, m_edtName, QRect(90, 60, 158, 12));
  m_stcLeader->setText(u"Leiter der Gruppe:"_s);
  AddControl(kLeaderLabel, m_stcLeader, QRect(12, 80, 76, 10));
  AddControl(kLeaderList, m_cmbLeader, QRect(90, 78, 158, 14));
  AddButton(kSecondOK, u"OK"_s, QRect(130, 116, 56, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(192, 116, 56, 15));
  NewGroups(true);
  NewUsers(true);
}

bool VMUserGroupDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  m_bNoTitle = true;
  VMDialog::OnInitDialog();
  // With m_bNoTitle set, the body panel's top moves up to where the header began and the header
  // rect is emptied, so the body takes over the header's space.
  m_rcPanels[BodyPanel][0].top = m_rcPanels[HeaderPanel][0].top;
  m_rcPanels[HeaderPanel][0] = WinRect{};
  CenterOnDesktop();
  FillLeaders();
  UpdateData(false);
  m_edtName->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMUserGroupDlg::FillLeaders() {
  std::vector<std::pair<QString, int32_t>> leaders;
  // Find returns the number of users matching the Teacher filter, and SetPos(i) then makes the
  // i-th of them current so its name and UserID can be read.
  const int32_t count = m_pUsers->Find(u" AND Teacher=True"_s, 2, -1);
  for (int32_t i = 0; i < count; ++i) {
    m_pUsers->SetPos(i);
    leaders.emplace_back(m_pUsers->GetDisplayName(true), m_pUsers->GetUserID());
  }
  // stable_sort keeps leaders whose names collate as equal in the order Find returned them.
  std::stable_sort(leaders.begin(), leaders.end(),
                   [](const auto& a, const auto& b) { return CollateNames(a.first, b.first) < 0; });
  // Each item carries the UserID as data so the leader can be found by identity. A leader that is
  // not found, or -1 for a new group, leaves the combo with no selection, which OnOK then rejects.
  for (const auto& [name, userId] : leaders)
    m_cmbLeader->addItem(name, userId);
  // The given leader is chosen by identity, even where two leaders share one display name.
  m_cmbLeader->setCurrentIndex(m_lLeader >= 0 ? m_cmbLeader->findData(m_lLeader) : -1);
}

// Moves the name between m_strName and the edit: true reads the edit into the member, false writes
// the member into the edit.
void VMUserGroupDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate)
    m_strName = m_edtName->text();
  else
    m_edtName->setText(m_strName);
}

bool VMUserGroupDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnOK();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMUserGroupDlg::OnOK() {
  // UpdateData(true) runs DoDataExchange to read the edit into m_strName before any check; a false
  // result stops here.
  if (!UpdateData(true)) return;
  // The name must pass the designation check under the edit's 50-character limit and without quote
  // characters. On failure focus returns to the edit and the dialog stays open.
  if (!CheckDesignation(m_strName, 50, false, kQuoteCharacters, kQuoteCharactersName, {})) {
    m_edtName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The database takes names that differ only in case for one name: the group's own name in
  // another case is still its own, another group's in any case is taken.
  if (CollateNames(m_strName, m_strFormerName) != 0 && m_pGroups->FindName(m_strName)) {
    VMMessageDlg::ShowNotice(u"Es gibt bereits eine Benutzergruppe mit dieser Bezeichnung. Bitte "
                             u"geben Sie eine andere Bezeichnung ein."_s,
                             this);
    m_edtName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An index below 0 means no leader is chosen, for example a new group opened with leader -1.
  if (m_cmbLeader->currentIndex() < 0) {
    VMMessageDlg::ShowNotice(u"Bitte wählen Sie einen Gruppenleiter aus."_s, this);
    m_cmbLeader->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The UserID comes from the item data, not from the visible name, so two leaders with the same
  // display name stay apart.
  m_lLeader = m_cmbLeader->currentData().toInt();
  EndDialog(IDOK);
}

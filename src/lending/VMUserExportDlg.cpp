/*
 * Lets the operator choose which users to export and which fields, and hands the choice back
 * through Choice and GetScope. The constructor lays out the scope radios and a check list.
 * OnInitDialog enables and preselects the radios from the two flags it was given and fills the
 * list with the fields in use. The "Exportieren" button runs OnExport, which turns the ticked
 * items into the field choice and the checked radio into a Scope before ending with IDOK. The
 * getters carry a choice only after that end.
 */
#include "lending/VMUserExportDlg.h"

#include "common/FieldDictionary.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kUserExportHelpId = 41;
constexpr int kUserExportTemplate = 181;

// Places a plain label given in dialog units, parented directly; unlike AddControl it takes no
// control id.
VMColorStatic* AddUserExportLabel(QWidget* parent, const QString& text, const QRect& rect) {
  auto* label = new VMColorStatic(parent);
  label->setText(text);
  label->setGeometry(VMDialog::DialogUnitsToPixels(rect));
  return label;
}

} // namespace

VMUserExportDlg::VMUserExportDlg(bool listHasRows, bool rowsSelected, QWidget* parent)
    : VMDialog(kUserExportHelpId, kUserExportTemplate, parent), m_bListHasRows(listHasRows),
      m_bRowsSelected(rowsSelected), m_radAll(new QRadioButton(u"alle"_s)),
      m_radAllInList(new QRadioButton(u"alle in der Liste"_s)),
      m_radMarked(new QRadioButton(u"markierte"_s)), m_lstFields(new QListWidget) {
  SetTemplateSize(300, 262);
  AddUserExportLabel(this, u"zu  exportierende  Benutzerdatensätze:"_s, QRect(12, 38, 200, 10));
  AddControl(kAllRadio, m_radAll, QRect(20, 50, 180, 12));
  AddControl(kAllInListRadio, m_radAllInList, QRect(20, 62, 180, 12));
  AddControl(kMarkedRadio, m_radMarked, QRect(20, 74, 180, 12));
  AddUserExportLabel(this, u"zu exportierende  Datenfelder:"_s, QRect(12, 92, 200, 10));
  // The check list stands where the template puts its list box.
  AddControl(kFieldList, m_lstFields, QRect(12, 104, 276, 118));
  AddButton(kSecondOK, u"Exportieren"_s, QRect(168, 240, 60, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(232, 240, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(232, 10, 56, 15));
}

bool VMUserExportDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  // A scope with nothing behind it is disabled: an empty list disables "alle in der Liste", and no
  // marked rows disables "markierte".
  m_radAllInList->setEnabled(m_bListHasRows);
  m_radMarked->setEnabled(m_bRowsSelected);
  // Preselects the narrowest scope that is enabled. For example, with rows listed but none marked,
  // "alle in der Liste" is checked.
  QRadioButton* preselected = m_bRowsSelected  ? m_radMarked
                              : m_bListHasRows ? m_radAllInList
                                               : m_radAll;
  preselected->setChecked(true);
  // Only fields flagged in FieldInUse get a row, so the list can be shorter than kFields. Each row
  // keeps its field number under UserRole, and OnExport reads it back from there.
  for (const int16_t field : UserExport::kFields) {
    const auto index = static_cast<size_t>(field);
    if (!FieldInUse[index]) continue;
    auto* item = new QListWidgetItem(FieldDisplayNames[index], m_lstFields);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setData(Qt::UserRole, field);
    item->setCheckState(field == 70 || field == 71 ? Qt::Checked : Qt::Unchecked);
  }
  m_lstFields->setCurrentRow(0);
  m_lstFields->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMUserExportDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnExport();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMUserExportDlg::OnExport() {
  // Cleared on every press because after the notice below the dialog stays open, and a later press
  // must not keep ticks that were removed since.
  m_bChosen.fill(0);
  bool any = false;
  for (int row = 0; row < m_lstFields->count(); ++row) {
    const QListWidgetItem* item = m_lstFields->item(row);
    if (item->checkState() != Qt::Checked) continue;
    m_bChosen[static_cast<size_t>(item->data(Qt::UserRole).toInt())] = 1;
    any = true;
  }
  // With nothing ticked this path returns without ending the dialog, so the operator can tick a
  // field and press again.
  if (!any) {
    VMMessageDlg::ShowNotice(u"Sie haben keine Datenfelder zum Exportieren ausgewählt !"_s, this);
    return;
  }
  m_nScope = m_radMarked->isChecked()      ? Scope::Marked
             : m_radAllInList->isChecked() ? Scope::AllInList
                                           : Scope::All;
  EndDialog(IDOK);
}

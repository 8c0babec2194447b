/*
 * Lists the caller's fields in column order as check items and, on the second OK (564), writes
 * each tick back into the caller's flag array by field number before ending with IDOK. Each item
 * keeps its field number under Qt::UserRole, so OnOK564 walks only the list and never the order
 * array.
 */
#include "ui/VMListFieldsDlg.h"

#include "common/FieldDictionary.h"
#include "platform/Platform.h"
#include "ui/ListColumns.h"
#include "ui/VMColorStatic.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

VMListFieldsDlg::VMListFieldsDlg(const int16_t* order, bool* shown, QWidget* parent)
    : VMDialog(7, 167, parent), m_stcHint(new VMColorStatic), m_lstFields(new QListWidget),
      m_pOrder(order), m_pShown(shown) {
  SetTemplateSize(221, 231);
  m_stcHint->setText(
      u"Wählen Sie die Datenfelder aus, die in der Liste angezeigt werden sollen."_s);
  m_stcHint->setWordWrap(true);
  AddControl(kHint, m_stcHint, QRect(10, 38, 201, 18));
  // The check list stands where the template puts its list box.
  AddControl(kFieldList, m_lstFields, QRect(10, 60, 201, 130));
  AddButton(kSecondOK, u"OK"_s, QRect(100, 208, 55, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(160, 208, 55, 15));
}

bool VMListFieldsDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  // The walk stops at the first -1 or after kListFields entries. Other out-of-range numbers are
  // skipped, so shown is only indexed with valid field numbers, both here and in OnOK564.
  for (int i = 0; i < ListColumns::kListFields && m_pOrder[i] != -1; ++i) {
    const int field = m_pOrder[i];
    if (field < 0 || field >= ListColumns::kListFields) continue;
    auto* item = new QListWidgetItem(FieldDisplayNames[static_cast<size_t>(field)], m_lstFields);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setData(Qt::UserRole, field);
    item->setCheckState(m_pShown[field] ? Qt::Checked : Qt::Unchecked);
  }
  return true;
}

bool VMListFieldsDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    // Command 564 is this dialog's OK; every other id, Cancel included, goes to the base.
    OnOK564();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMListFieldsDlg::OnOK564() {
  for (int row = 0; row < m_lstFields->count(); ++row) {
    const QListWidgetItem* item = m_lstFields->item(row);
    m_pShown[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked;
  }
  EndDialog(IDOK);
}

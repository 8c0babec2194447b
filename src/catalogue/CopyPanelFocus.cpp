/*
 * Two focus rules of the copies dialog. OnStatusKillFocus applies the status when the field is
 * left. Status 2 sets lendable to the first yes/no name with value 0, disables it and enables the
 * dismissal fields; any other status disables and empties the dismissal fields and enables
 * lendable. If the focus went past the dismissal fields, or to nothing, it is moved back to the
 * first visible, enabled field in a fixed candidate list that ends with the second OK button.
 * SetFirstFocus picks the field a new or editing session starts in.
 */
#include "catalogue/CopyPanelFocus.h"

#include "catalogue/VMCopiesDlg.h"
#include "common/CodeEntryState.h"
#include "common/CodeTables.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "ui/PickTree.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Where the focus may stand for the status field's rule to move it on.
constexpr std::array<int, 6> kAfterDismissalFields{
    VMCopiesDlg::kCommentsEdit, VMCopiesDlg::kVariable1Edit, VMCopiesDlg::kVariable2Edit,
    VMCopiesDlg::kCountEdit,    VMCopiesDlg::kLabelSetEdit,  VMCopiesDlg::kCardSetEdit};
} // namespace

void CopyPanelFocus::OnStatusKillFocus(QWidget* newFocus) {
  // Going to the pick tree leaves the fields alone, so choosing a status there does not apply the
  // old one. A mixed status in multi-edit is left untouched.
  if (newFocus == m_dlg.m_treePick) return;
  if (m_dlg.FieldText(VMCopiesDlg::kStatusEdit) == g_strMixedValues) return;
  const bool deleted = m_dlg.SlotValue(VMCopiesDlg::kStatusEdit) == 2;
  if (deleted) {
    m_dlg.SetFieldText(VMCopiesDlg::kLendableEdit, CodeText(YesNoNames, 0));
    const int16_t lendable = m_dlg.SlotOfField(VMCopiesDlg::kLendableEdit);
    // The stored value is set along with the text, and only where lendable is registered.
    if (lendable >= 0) m_dlg.m_nEditValue[static_cast<size_t>(lendable)] = 0;
    m_dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->setEnabled(false);
    for (const int id : VMCopiesDlg::kDismissalFields)
      m_dlg.GetDlgItem(id)->setEnabled(true);
  } else {
    for (const int id : VMCopiesDlg::kDismissalFields) {
      m_dlg.GetDlgItem(id)->setEnabled(false);
      // Text and slot are both cleared so no dismissal value remains for a copy that is not
      // deleted.
      m_dlg.SetFieldText(id, QString());
      m_dlg.ResetSlot(id);
    }
    m_dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->setEnabled(true);
  }
  // Only where the tab order went past the dismissal fields does the focus come back to them.
  const int focusId = m_dlg.GetDlgCtrlID(newFocus);
  // A null newFocus also goes on to the candidates.
  if (newFocus != nullptr && std::find(kAfterDismissalFields.begin(), kAfterDismissalFields.end(),
                                       focusId) == kAfterDismissalFields.end())
    return;
  const ConfigRecords& config = *g_pConfigSet;
  std::vector<int> candidates;
  // Lendable is a candidate only when not deleted, because a deleted copy has just had it
  // disabled.
  if (!deleted && m_dlg.SlotOfField(VMCopiesDlg::kLendableEdit) >= 0)
    candidates.push_back(VMCopiesDlg::kLendableEdit);
  for (const int id : VMCopiesDlg::kDismissalFields) {
    if (m_dlg.SlotOfField(id) >= 0) candidates.push_back(id);
  }
  if (config.m_Inv_Var1) candidates.push_back(VMCopiesDlg::kVariable1Edit);
  if (config.m_Inv_Var2) candidates.push_back(VMCopiesDlg::kVariable2Edit);
  if (config.m_Inv_Comments) candidates.push_back(VMCopiesDlg::kCommentsEdit);
  candidates.push_back(VMCopiesDlg::kSecondOK);
  // The second OK button is last, so it takes the focus when no field before it is visible and
  // enabled.
  for (const int id : candidates) {
    QWidget* target = m_dlg.GetDlgItem(id);
    if (target->isVisible() && target->isEnabled()) {
      target->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void CopyPanelFocus::SetFirstFocus(bool editing) {
  const ConfigRecords& config = *g_pConfigSet;
  // New copies start in the count field.
  int target = VMCopiesDlg::kCountEdit;
  if (editing) {
    if (m_dlg.MCodeOptionOn()) {
      target = VMCopiesDlg::kMCodeEdit;
    } else if (config.m_Misc_CatOldInv) {
      // Methods 1 and 3 type a year and number; any other method goes to the number text.
      target = m_dlg.m_nInvNumMethod == 1 || m_dlg.m_nInvNumMethod == 3
                   ? VMCopiesDlg::kInvYearEdit
                   : VMCopiesDlg::kInvNumberText;
    } else if (config.m_Inv_Mark) {
      // Several copies with mark method 3 start in the generator's prefix.
      target = m_dlg.m_nCount > 1 && m_dlg.m_nMarkMethod == 3 ? VMCopiesDlg::kMarkPrefixEdit
                                                              : VMCopiesDlg::kMarkEdit;
    } else {
      const struct {
        bool on;
        int id;
      } order[] = {{config.m_Inv_Acquisition, VMCopiesDlg::kAcquisitionEdit},
                   {config.m_Inv_Dealer, VMCopiesDlg::kDealerEdit},
                   {config.m_Inv_BillNumber, VMCopiesDlg::kBillNumberEdit},
                   {config.m_Inv_BillDate, VMCopiesDlg::kBillDateEdit},
                   {config.m_Inv_Price, VMCopiesDlg::kPriceEdit},
                   {config.m_Inv_PricePaid, VMCopiesDlg::kPricePaidEdit},
                   {config.m_Inv_Tax, VMCopiesDlg::kTaxEdit}};
      // Owner, else location, is the fallback when none of the listed fields is on. With
      // acquisition off and dealer on, the focus starts in dealer.
      target = config.m_Inv_Owner ? VMCopiesDlg::kOwnerEdit : VMCopiesDlg::kLocationEdit;
      for (const auto& field : order) {
        if (field.on) {
          target = field.id;
          break;
        }
      }
    }
  }
  m_dlg.GetDlgItem(target)->setFocus(Qt::OtherFocusReason);
}

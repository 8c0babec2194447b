/*
 * Copies the values of the copies dialog's shared panel into a copy record and into recent-value
 * lists. StoreCommonFields writes into the current record of invs. A field is written only if its
 * config switch is on and the field does not show the mixed-values marker, so a multi-edit leaves
 * differing values alone. Location, lendable and status are always candidates and fall back to a
 * fixed value when their entry is switched off. UpdateRecentValues is a separate call that adds
 * non-empty typed texts to their lists.
 */
#include "catalogue/CopyCommonFields.h"

#include "catalogue/VMCopiesDlg.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Text.h"
#include "services/RecentValues.h"

#include <vector>

void CopyCommonFields::StoreCommonFields(Invs& invs, int32_t defaultLocation) const {
  const ConfigRecords& config = *g_pConfigSet;
  // A field that shows "*" keeps each copy's own value.
  const auto take = [this](bool on, int id) {
    return on && m_dlg.FieldText(id) != g_strMixedValues;
  };
  invs.SetBookID(m_dlg.m_pBooks->GetBookID());
  if (take(config.m_Inv_Acquisition, VMCopiesDlg::kAcquisitionEdit))
    invs.SetAcquisition(static_cast<int16_t>(m_dlg.SlotValue(VMCopiesDlg::kAcquisitionEdit)));
  if (take(config.m_Inv_Dealer, VMCopiesDlg::kDealerEdit))
    invs.SetDealerID(m_dlg.SlotValue(VMCopiesDlg::kDealerEdit));
  if (take(config.m_Inv_BillNumber, VMCopiesDlg::kBillNumberEdit))
    invs.SetBillNumber(m_dlg.FieldText(VMCopiesDlg::kBillNumberEdit));
  if (take(config.m_Inv_BillDate, VMCopiesDlg::kBillDateEdit))
    invs.SetBillDate(m_dlg.SlotDate(VMCopiesDlg::kBillDateEdit));
  if (take(config.m_Inv_Price, VMCopiesDlg::kPriceEdit))
    invs.SetPrice(m_dlg.SlotAmount(VMCopiesDlg::kPriceEdit));
  if (take(config.m_Inv_PricePaid, VMCopiesDlg::kPricePaidEdit))
    invs.SetPricePaid(m_dlg.SlotAmount(VMCopiesDlg::kPricePaidEdit));
  if (take(config.m_Inv_Tax, VMCopiesDlg::kTaxEdit)) {
    // Empty or negative: NULL.
    const QString tax = m_dlg.FieldText(VMCopiesDlg::kTaxEdit);
    // Any non-empty text goes through StrToDouble and is narrowed to float.
    invs.SetTax(tax.isEmpty() ? -1.0F : static_cast<float>(StrToDouble(tax)));
  }
  if (take(config.m_Inv_Owner, VMCopiesDlg::kOwnerEdit))
    invs.SetOwnerID(m_dlg.SlotValue(VMCopiesDlg::kOwnerEdit));
  // Passing true to take makes the mixed marker the only thing that can skip this field. Without
  // location entry, every copy gets defaultLocation.
  if (take(true, VMCopiesDlg::kLocationEdit))
    invs.SetLocationID(config.m_Inv_Location ? m_dlg.SlotValue(VMCopiesDlg::kLocationEdit)
                                             : defaultLocation);
  if (take(config.m_Inv_Comments, VMCopiesDlg::kCommentsEdit))
    invs.SetComments(m_dlg.FieldText(VMCopiesDlg::kCommentsEdit));
  // An edited copy keeps its capture date (with the time of day quick capture stores).
  OleDate catalogized;
  // The capture date is set only outside edit mode and only when the typed date parses; otherwise
  // the record keeps its value.
  if (m_dlg.m_nMode != VMCopiesDlg::kEdit &&
      ParseDateInput(m_dlg.FieldText(VMCopiesDlg::kCatalogizedEdit), false, false, &catalogized) ==
          DATE_OK)
    invs.SetCatalogized(catalogized);
  // With lendable entry off, copies are stored as lendable; with it on, only slot value 1 means
  // lendable.
  if (take(true, VMCopiesDlg::kLendableEdit))
    invs.SetLendable(config.m_Inv_Lendable ? m_dlg.SlotValue(VMCopiesDlg::kLendableEdit) == 1
                                           : true);
  // A status field with no slot chosen (SlotOfField below zero) stores status 1.
  if (take(true, VMCopiesDlg::kStatusEdit))
    invs.SetStatus(m_dlg.SlotOfField(VMCopiesDlg::kStatusEdit) >= 0
                       ? static_cast<int16_t>(m_dlg.SlotValue(VMCopiesDlg::kStatusEdit))
                       : 1);
  if (take(config.m_Inv_Dismission, VMCopiesDlg::kDismissionEdit))
    invs.SetDismission(static_cast<int16_t>(m_dlg.SlotValue(VMCopiesDlg::kDismissionEdit)));
  if (take(config.m_Inv_Recipient, VMCopiesDlg::kRecipientEdit))
    invs.SetRecipientID(m_dlg.SlotValue(VMCopiesDlg::kRecipientEdit));
  if (take(config.m_Inv_DismissionDate, VMCopiesDlg::kDismissionDateEdit))
    invs.SetDismissionDate(m_dlg.SlotDate(VMCopiesDlg::kDismissionDateEdit));
  if (take(config.m_Inv_Proceeds, VMCopiesDlg::kProceedsEdit))
    invs.SetProceeds(m_dlg.SlotAmount(VMCopiesDlg::kProceedsEdit));
  if (take(config.m_Inv_Var1, VMCopiesDlg::kVariable1Edit))
    invs.SetVariable1(m_dlg.FieldText(VMCopiesDlg::kVariable1Edit));
  if (take(config.m_Inv_Var2, VMCopiesDlg::kVariable2Edit))
    invs.SetVariable2(m_dlg.FieldText(VMCopiesDlg::kVariable2Edit));
}

void CopyCommonFields::UpdateRecentValues() const {
  // Without a text table nothing is recorded.
  if (g_pText == nullptr) return;
  const ConfigRecords& config = *g_pConfigSet;
  // Each row pairs a config switch and a recent-value list type with the current field text. The
  // bill date is formatted back into text.
  const struct {
    bool on;
    int16_t type;
    QString value;
  } lists[] = {{config.m_Inv_Comments, 20, m_dlg.FieldText(VMCopiesDlg::kCommentsEdit)},
               {config.m_Inv_BillNumber, 21, m_dlg.FieldText(VMCopiesDlg::kBillNumberEdit)},
               {config.m_Inv_BillDate, 22, FormatDate(m_dlg.SlotDate(VMCopiesDlg::kBillDateEdit))},
               {config.m_Inv_Var1, 26, m_dlg.FieldText(VMCopiesDlg::kVariable1Edit)},
               {config.m_Inv_Var2, 27, m_dlg.FieldText(VMCopiesDlg::kVariable2Edit)}};
  std::vector<RecentValue> values;
  for (const auto& list : lists) {
    // Switched-off fields, empty texts and the mixed marker are left out, so the update receives
    // only real typed values.
    if (list.on && !list.value.isEmpty() && list.value != g_strMixedValues)
      values.push_back({list.type, list.value});
  }
  ::UpdateRecentValues(*g_pText, values);
}

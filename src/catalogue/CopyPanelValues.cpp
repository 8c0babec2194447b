/*
 * Fills the copies dialog's fields straight from the dialog's Invs, Address and Locations tables.
 * ShowSelectedCopy writes every field's text for the first selected copy and then revalidates each
 * registered slot. ShowSharedValues compares the given copies with CopySharedValues, shows the
 * first selected copy, and overwrites each differing field with the mixed-values marker. It also
 * sets the dialog's inventory-number, mark and media-code methods to match the texts it showed.
 */
#include "catalogue/CopyPanelValues.h"

#include "catalogue/CopySharedValues.h"
#include "catalogue/VMCopiesDlg.h"
#include "common/CodeEntryState.h"
#include "data/tables/Address.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Locations.h"

void CopyPanelValues::ShowSelectedCopy() {
  const std::vector<int32_t> copies = m_dlg.SelectedCopies();
  // With no selection, or when the first selected copy is not found, no field changes.
  if (copies.empty() || !m_dlg.m_pInvs->FindID(copies.front())) return;
  // Dealer, owner and recipient show an address name. A negative id, or one that is not in
  // Address, gives an empty text.
  const auto name = [this](int32_t id) {
    return id >= 0 && m_dlg.m_pAddress->FindID(id) ? m_dlg.m_pAddress->GetName() : QString();
  };
  m_dlg.SetFieldText(VMCopiesDlg::kInvNumberText, m_dlg.m_pInvs->GetInvNumberText());
  m_dlg.SetFieldText(VMCopiesDlg::kInvYearEdit, QString::number(m_dlg.m_pInvs->GetInvYear()));
  m_dlg.SetFieldText(VMCopiesDlg::kInvNumberEdit, QString::number(m_dlg.m_pInvs->GetInvNumber()));
  m_dlg.SetFieldText(VMCopiesDlg::kMarkEdit, m_dlg.m_pInvs->GetMark());
  m_dlg.SetFieldText(VMCopiesDlg::kAcquisitionEdit, m_dlg.m_pInvs->GetAcquisitionText());
  m_dlg.SetFieldText(VMCopiesDlg::kDealerEdit, name(m_dlg.m_pInvs->GetDealerID()));
  m_dlg.SetFieldText(VMCopiesDlg::kOwnerEdit, name(m_dlg.m_pInvs->GetOwnerID()));
  m_dlg.SetFieldText(VMCopiesDlg::kRecipientEdit, name(m_dlg.m_pInvs->GetRecipientID()));
  m_dlg.SetFieldText(VMCopiesDlg::kBillNumberEdit, m_dlg.m_pInvs->GetBillNumber());
  m_dlg.SetFieldText(VMCopiesDlg::kBillDateEdit, m_dlg.m_pInvs->GetBillDateText());
  m_dlg.SetFieldText(VMCopiesDlg::kCatalogizedEdit, m_dlg.m_pInvs->GetCatalogizedText());
  m_dlg.SetFieldText(VMCopiesDlg::kDismissionDateEdit, m_dlg.m_pInvs->GetDismissionDateText());
  m_dlg.SetFieldText(VMCopiesDlg::kPriceEdit, m_dlg.m_pInvs->GetPriceText());
  m_dlg.SetFieldText(VMCopiesDlg::kPricePaidEdit, m_dlg.m_pInvs->GetPricePaidText());
  m_dlg.SetFieldText(VMCopiesDlg::kProceedsEdit, m_dlg.m_pInvs->GetProceedsText());
  m_dlg.SetFieldText(VMCopiesDlg::kTaxEdit, m_dlg.m_pInvs->GetTaxText());
  // Location shows the path, under the same rule: a negative or unknown id gives an empty text.
  const int32_t location = m_dlg.m_pInvs->GetLocationID();
  m_dlg.SetFieldText(VMCopiesDlg::kLocationEdit,
                     location >= 0 && m_dlg.m_pLocations->FindID(location)
                         ? m_dlg.m_pLocations->GetPath()
                         : QString());
  m_dlg.SetFieldText(VMCopiesDlg::kCommentsEdit, m_dlg.m_pInvs->GetComments());
  m_dlg.SetFieldText(VMCopiesDlg::kVariable1Edit, m_dlg.m_pInvs->GetVariable1());
  m_dlg.SetFieldText(VMCopiesDlg::kVariable2Edit, m_dlg.m_pInvs->GetVariable2());
  m_dlg.SetFieldText(VMCopiesDlg::kLendableEdit, m_dlg.m_pInvs->GetLendableText());
  m_dlg.SetFieldText(VMCopiesDlg::kStatusEdit, m_dlg.m_pInvs->GetStatusText());
  m_dlg.SetFieldText(VMCopiesDlg::kDismissionEdit, m_dlg.m_pInvs->GetDismissionText());
  m_dlg.SetFieldText(VMCopiesDlg::kMCodeEdit, m_dlg.m_pInvs->GetMCode());
  // Each registered field's slot takes the id, date or amount of its new text.
  for (int16_t slot = 0; slot < static_cast<int16_t>(m_dlg.m_nEdits); ++slot)
    m_dlg.ValidateField(slot);
}

void CopyPanelValues::ShowSharedValues(const std::vector<int32_t>& copies, bool& anyDeleted,
                                       bool& anyOther) {
  // Each row pairs a CopySharedValues field with its panel id and whether it is compared. Fields
  // switched on in the settings are compared, location and lendable always, status only when its
  // field has a slot, and the media code only with the code option.
  const ConfigRecords& config = *g_pConfigSet;
  using F = CopySharedValues;
  const struct {
    F::Field field;
    int id;
    bool wanted;
  } fields[] = {
      {F::Mark, VMCopiesDlg::kMarkEdit, config.m_Inv_Mark},
      {F::Acquisition, VMCopiesDlg::kAcquisitionEdit, config.m_Inv_Acquisition},
      {F::Dealer, VMCopiesDlg::kDealerEdit, config.m_Inv_Dealer},
      {F::BillNumber, VMCopiesDlg::kBillNumberEdit, config.m_Inv_BillNumber},
      {F::BillDate, VMCopiesDlg::kBillDateEdit, config.m_Inv_BillDate},
      {F::Price, VMCopiesDlg::kPriceEdit, config.m_Inv_Price},
      {F::PricePaid, VMCopiesDlg::kPricePaidEdit, config.m_Inv_PricePaid},
      {F::Tax, VMCopiesDlg::kTaxEdit, config.m_Inv_Tax},
      {F::Owner, VMCopiesDlg::kOwnerEdit, config.m_Inv_Owner},
      {F::Location, VMCopiesDlg::kLocationEdit, true},
      {F::Comments, VMCopiesDlg::kCommentsEdit, config.m_Inv_Comments},
      {F::Lendable, VMCopiesDlg::kLendableEdit, true},
      {F::Status, VMCopiesDlg::kStatusEdit, m_dlg.SlotOfField(VMCopiesDlg::kStatusEdit) >= 0},
      {F::Dismission, VMCopiesDlg::kDismissionEdit, config.m_Inv_Dismission},
      {F::Recipient, VMCopiesDlg::kRecipientEdit, config.m_Inv_Recipient},
      {F::DismissionDate, VMCopiesDlg::kDismissionDateEdit, config.m_Inv_DismissionDate},
      {F::Proceeds, VMCopiesDlg::kProceedsEdit, config.m_Inv_Proceeds},
      {F::Variable1, VMCopiesDlg::kVariable1Edit, config.m_Inv_Var1},
      {F::Variable2, VMCopiesDlg::kVariable2Edit, config.m_Inv_Var2},
      {F::MCode, VMCopiesDlg::kMCodeEdit, m_dlg.MCodeOptionOn()},
  };
  // wanted is indexed by the Field enum, so the row order does not matter.
  CopySharedValues::FieldSet wanted{};
  for (const auto& field : fields)
    wanted[field.field] = field.wanted;
  CopySharedValues shared;
  // Compare moves m_pInvs through the copies, so ShowSelectedCopy below finds the first selected
  // copy again. The "*" texts have to come after it, or its texts would replace them.
  shared.Compare(*m_dlg.m_pInvs, copies, wanted);
  anyDeleted = shared.AnyDeleted();
  anyOther = shared.AnyOther();
  // The first copy's texts stand for the shared values; "*" where the copies differ.
  ShowSelectedCopy();
  // Differs is false for a field that was not compared, so only compared fields can get the
  // marker.
  for (const auto& field : fields) {
    if (field.wanted && shared.Differs(field.field)) m_dlg.SetFieldText(field.id, g_strMixedValues);
  }
  // The inventory number always shows the marker. Method 4 makes GatherCopies keep each edited
  // copy's own year and number.
  m_dlg.SetFieldText(VMCopiesDlg::kInvNumberText, g_strMixedValues);
  m_dlg.m_nInvNumMethod = 4;
  const QString mark = m_dlg.FieldText(VMCopiesDlg::kMarkEdit);
  // The mark method is 4 when the marks differ, 0 when the shared mark is empty, and 1 otherwise.
  // For example, copies that all carry the mark "X" give 1.
  m_dlg.m_nMarkMethod = mark == g_strMixedValues ? 4 : mark.isEmpty() ? 0 : 1;
  const QString mcode = m_dlg.FieldText(VMCopiesDlg::kMCodeEdit);
  // Only a mixed code (4) or an empty code (0) changes the method; a shared non-empty code keeps
  // the method it had.
  if (mcode == g_strMixedValues) {
    m_dlg.m_nMCodeMethod = 4;
  } else if (mcode.isEmpty()) {
    m_dlg.m_nMCodeMethod = 0;
  }
}

/*
 * Builds the copies panel's texts for one stored copy, or for several copies edited together, from
 * one table. Each table entry pairs a panel field with the copies-list cell whose text it shows
 * and a rule for whether its stored value is compared. OfCopy moves invs to the copy and asks
 * CopyCellTexts for each entry's cell text. OfCopies picks the compared fields through IsCompared,
 * walks the copies reading raw values through StoredValue, and takes the first copy's texts last,
 * so invs ends on that copy.
 */
#include "catalogue/CopyPanelTexts.h"

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopyCellTexts.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"

#include <QVariant>

#include <array>

namespace {

using Ids = CopiesDialogIds;

// A copy with this status counts towards anyDeleted; any other status counts towards anyOther.
constexpr int16_t kTextsDeletedStatus = 2;

// A panel field with the copies list's field (field dictionary) whose cell it shows, and how
// several copies' values of it compare.
enum class Compared : uint8_t { Never, IfSwitchedOn, Always, IfRegistered, IfCodesTyped };
// on is read only for IfSwitchedOn entries, and each of those in the table carries a ConfigRecords
// flag; the other entries hold nullptr.
struct PanelTextField {
  int id;
  int16_t cell;
  Compared compared;
  bool ConfigRecords::*on;
};

// Texts are inserted and differing ids are pushed in this order. The two Never entries get texts
// but are never compared. kInvYearEdit and kInvNumberEdit are added by OfCopy outside the table.
const std::array<PanelTextField, 22> kPanelTextFields{{
    {Ids::kInvNumberText, 35, Compared::Never, nullptr},
    {Ids::kMarkEdit, 37, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Mark},
    {Ids::kAcquisitionEdit, 38, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Acquisition},
    {Ids::kDealerEdit, 39, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Dealer},
    {Ids::kBillNumberEdit, 40, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_BillNumber},
    {Ids::kBillDateEdit, 41, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_BillDate},
    {Ids::kPriceEdit, 42, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Price},
    {Ids::kPricePaidEdit, 43, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_PricePaid},
    {Ids::kTaxEdit, 56, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Tax},
    {Ids::kOwnerEdit, 44, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Owner},
    {Ids::kLocationEdit, 45, Compared::Always, nullptr},
    {Ids::kCommentsEdit, 46, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Comments},
    {Ids::kLendableEdit, 48, Compared::Always, nullptr},
    {Ids::kStatusEdit, 49, Compared::IfRegistered, nullptr},
    {Ids::kDismissionEdit, 50, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Dismission},
    {Ids::kRecipientEdit, 51, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Recipient},
    {Ids::kDismissionDateEdit, 52, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_DismissionDate},
    {Ids::kProceedsEdit, 53, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Proceeds},
    {Ids::kVariable1Edit, 54, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Var1},
    {Ids::kVariable2Edit, 55, Compared::IfSwitchedOn, &ConfigRecords::m_Inv_Var2},
    {Ids::kMCodeEdit, 66, Compared::IfCodesTyped, nullptr},
    {Ids::kCatalogizedEdit, 47, Compared::Never, nullptr},
}};

// An invalid date or amount becomes a null QVariant, so two NULLs compare equal and a NULL differs
// from any stored value. Amounts compare by their raw integer, not their text.
QVariant DateValue(const OleDate& date) {
  return date.IsValid() ? QVariant(date.value()) : QVariant();
}
QVariant AmountValue(const Currency& amount) {
  return amount.IsValid() ? QVariant(static_cast<qlonglong>(amount.raw())) : QVariant();
}

// The stored value of the field of the current copy, as it is compared; a null QVariant for NULL.
QVariant StoredValue(const Invs& invs, int id) {
  switch (id) {
    case Ids::kMarkEdit:
      return invs.GetMark();
    case Ids::kAcquisitionEdit:
      return invs.GetAcquisition();
    case Ids::kDealerEdit:
      return invs.GetDealerID();
    case Ids::kBillNumberEdit:
      return invs.GetBillNumber();
    case Ids::kBillDateEdit:
      return DateValue(invs.GetBillDate());
    case Ids::kPriceEdit:
      return AmountValue(invs.GetPrice());
    case Ids::kPricePaidEdit:
      return AmountValue(invs.GetPricePaid());
    case Ids::kTaxEdit:
      return invs.GetTax();
    case Ids::kOwnerEdit:
      return invs.GetOwnerID();
    case Ids::kLocationEdit:
      return invs.GetLocationID();
    case Ids::kCommentsEdit:
      return invs.GetComments();
    case Ids::kLendableEdit:
      return invs.GetLendable();
    case Ids::kStatusEdit:
      return invs.GetStatus();
    case Ids::kDismissionEdit:
      return invs.GetDismission();
    case Ids::kRecipientEdit:
      return invs.GetRecipientID();
    case Ids::kDismissionDateEdit:
      return DateValue(invs.GetDismissionDate());
    case Ids::kProceedsEdit:
      return AmountValue(invs.GetProceeds());
    case Ids::kVariable1Edit:
      return invs.GetVariable1();
    case Ids::kVariable2Edit:
      return invs.GetVariable2();
    case Ids::kMCodeEdit:
      return invs.GetMCode();
    // Fields without a case here, the two Never entries among them, yield a null value; IsCompared
    // rejects them before they are read.
    default:
      return {};
  }
}

// IfSwitchedOn dereferences field.on, which every IfSwitchedOn table entry sets. IfRegistered asks
// the model about the field's id.
bool IsCompared(const PanelTextField& field, const CopiesPanelModel& model) {
  switch (field.compared) {
    case Compared::Never:
      return false;
    case Compared::IfSwitchedOn:
      return model.Settings().*field.on;
    case Compared::Always:
      return true;
    case Compared::IfRegistered:
      return model.IsRegistered(field.id);
    case Compared::IfCodesTyped:
      return model.MCodeOptionOn();
  }
  return false;
}

} // namespace

CopyPanelTexts::CopyPanelTexts(Invs& invs, Address* address, Locations* locations)
    : m_invs(invs), m_pAddress(address), m_pLocations(locations) {}

CopyPanelTexts::Texts CopyPanelTexts::OfCopy(int32_t invId) {
  // An id that is not found gives an empty hash, and CopyCellTexts is never built.
  if (!m_invs.FindID(invId)) return {};
  CopyCellTexts cells(m_pAddress, m_pLocations);
  Texts texts;
  for (const PanelTextField& field : kPanelTextFields)
    texts.insert(field.id, cells.Text(field.cell, m_invs));
  texts.insert(Ids::kInvYearEdit, QString::number(m_invs.GetInvYear()));
  texts.insert(Ids::kInvNumberEdit, QString::number(m_invs.GetInvNumber()));
  return texts;
}

CopyPanelTexts::Shared CopyPanelTexts::OfCopies(const std::vector<int32_t>& copies,
                                                const CopiesPanelModel& model) {
  // compared points into the static table. first and differs are indexed in step with it.
  std::vector<const PanelTextField*> compared;
  for (const PanelTextField& field : kPanelTextFields) {
    if (IsCompared(field, model)) compared.push_back(&field);
  }
  Shared shared;
  std::vector<QVariant> first(compared.size());
  std::vector<bool> differs(compared.size(), false);
  bool haveFirst = false;
  for (const int32_t invId : copies) {
    // An id that is not found is skipped entirely: it sets neither flag and supplies no reference
    // values.
    if (!m_invs.FindID(invId)) continue;
    (m_invs.GetStatus() == kTextsDeletedStatus ? shared.anyDeleted : shared.anyOther) = true;
    for (size_t k = 0; k < compared.size(); ++k) {
      // Once a field differs, no later copy can undo that, so the field is not read again.
      // Example: marks "A", "A", "B" set differs at the third copy.
      if (differs[k]) continue;
      const QVariant value = StoredValue(m_invs, compared[k]->id);
      if (!haveFirst) {
        first[k] = value;
      } else if (value != first[k]) {
        differs[k] = true;
      }
    }
    // haveFirst turns true only after a found copy, so the first copy found, not necessarily
    // copies[0], supplies the reference values.
    haveFirst = true;
  }
  // The texts come from copies.front(); if that copy was not found, texts stays empty.
  if (!copies.empty()) shared.texts = OfCopy(copies.front());
  for (size_t k = 0; k < compared.size(); ++k) {
    if (differs[k]) shared.differing.push_back(compared[k]->id);
  }
  // The inventory-number text is always marked and comes last, whatever the comparison found.
  shared.differing.push_back(Ids::kInvNumberText);
  return shared;
}

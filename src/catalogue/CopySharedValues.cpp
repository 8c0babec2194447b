/*
 * Compares the stored values of copies edited together. RawValue reads one field of the copy that
 * invs currently stands on as a typed QVariant. Compare moves invs through the copies, keeps the
 * first found copy's values, and flags each wanted field whose later value differs.
 */
#include "catalogue/CopySharedValues.h"

#include "data/tables/Invs.h"

namespace {

constexpr int16_t kDeletedStatus = 2;

// Invalid dates and amounts map to null, so NULLs match each other. Amounts compare by their raw
// integer.
QVariant DateValue(const OleDate& date) {
  return date.IsValid() ? QVariant(date.value()) : QVariant();
}
QVariant AmountValue(const Currency& amount) {
  return amount.IsValid() ? QVariant(static_cast<qlonglong>(amount.raw())) : QVariant();
}

} // namespace

QVariant CopySharedValues::RawValue(const Invs& invs, Field field) {
  switch (field) {
    case Mark:
      return invs.GetMark();
    case Acquisition:
      return invs.GetAcquisition();
    case Dealer:
      return invs.GetDealerID();
    case BillNumber:
      return invs.GetBillNumber();
    case BillDate:
      return DateValue(invs.GetBillDate());
    case Price:
      return AmountValue(invs.GetPrice());
    case PricePaid:
      return AmountValue(invs.GetPricePaid());
    case Tax:
      return invs.GetTax();
    case Owner:
      return invs.GetOwnerID();
    case Location:
      return invs.GetLocationID();
    case Comments:
      return invs.GetComments();
    case Lendable:
      return invs.GetLendable();
    case Status:
      return invs.GetStatus();
    case Dismission:
      return invs.GetDismission();
    case Recipient:
      return invs.GetRecipientID();
    case DismissionDate:
      return DateValue(invs.GetDismissionDate());
    case Proceeds:
      return AmountValue(invs.GetProceeds());
    case Variable1:
      return invs.GetVariable1();
    case Variable2:
      return invs.GetVariable2();
    case MCode:
      return invs.GetMCode();
    // kFieldCount is no field; it yields a null QVariant.
    case kFieldCount:
      break;
  }
  return {};
}

void CopySharedValues::Compare(Invs& invs, const std::vector<int32_t>& copies,
                               const FieldSet& wanted) {
  // The results of an earlier Compare are cleared, so an empty copies list leaves nothing
  // differing and both flags false.
  m_bDiffers.fill(false);
  m_bAnyDeleted = false;
  m_bAnyOther = false;
  std::array<QVariant, kFieldCount> first;
  bool haveFirst = false;
  for (const int32_t invId : copies) {
    // A copy that is not found is skipped. The first found copy sets the reference values, and a
    // field that already differs is not read again.
    if (!invs.FindID(invId)) continue;
    (invs.GetStatus() == kDeletedStatus ? m_bAnyDeleted : m_bAnyOther) = true;
    for (int index = 0; index < kFieldCount; ++index) {
      const auto field = static_cast<Field>(index);
      if (!wanted[field] || m_bDiffers[field]) continue;
      const QVariant value = RawValue(invs, field);
      if (!haveFirst) {
        first[field] = value;
      } else if (value != first[field]) {
        m_bDiffers[field] = true;
      }
    }
    haveFirst = true;
  }
}

/*
 * Produces the display text of one list cell for the current copy of an Invs record, choosing the
 * getter by a numeric field code. Dealer, owner and recipient cells turn an address ID into a
 * name, and the location cell turns a location ID into a path. Both lookups go through per-object
 * hashes, so an ID that repeats across copies is fetched only once. Cached texts are never
 * refreshed while the object lives.
 */
#include "catalogue/CopyCellTexts.h"

#include "data/tables/Address.h"
#include "data/tables/Invs.h"
#include "data/tables/Locations.h"

CopyCellTexts::CopyCellTexts(Address* address, Locations* locations)
    : m_pAddress(address), m_pLocations(locations) {}

QString CopyCellTexts::AddressName(int32_t id) {
  // A negative ID gives an empty text and is not cached.
  if (id < 0) return {};
  const auto found = m_addresses.constFind(id);
  if (found != m_addresses.cend()) return *found;
  // GetName is read only after FindID succeeded. A failed lookup or a null table caches an empty
  // text, so a missing ID is not searched again.
  const QString text =
      m_pAddress != nullptr && m_pAddress->FindID(id) ? m_pAddress->GetName() : QString();
  m_addresses.insert(id, text);
  return text;
}

QString CopyCellTexts::LocationPath(int32_t id) {
  if (id < 0) return {};
  const auto found = m_locations.constFind(id);
  if (found != m_locations.cend()) return *found;
  const QString text =
      m_pLocations != nullptr && m_pLocations->FindID(id) ? m_pLocations->GetPath() : QString();
  m_locations.insert(id, text);
  return text;
}

// Any code not listed falls through to the default and gives an empty cell.
QString CopyCellTexts::Text(int16_t field, const Invs& invs) {
  switch (field) {
    case 35:
      return invs.GetInvNumberText();
    case 37:
      return invs.GetMark();
    case 66:
      return invs.GetMCode();
    case 47:
      return invs.GetCatalogizedText();
    case 38:
      return invs.GetAcquisitionText();
    case 39:
      return AddressName(invs.GetDealerID());
    case 40:
      return invs.GetBillNumber();
    case 41:
      return invs.GetBillDateText();
    case 42:
      return invs.GetPriceText();
    case 43:
      return invs.GetPricePaidText();
    case 56:
      return invs.GetTaxText();
    case 44:
      return AddressName(invs.GetOwnerID());
    case 45:
      return LocationPath(invs.GetLocationID());
    case 48:
      return invs.GetLendableText();
    case 49:
      return invs.GetStatusText();
    case 50:
      return invs.GetDismissionText();
    case 51:
      return AddressName(invs.GetRecipientID());
    case 52:
      return invs.GetDismissionDateText();
    case 53:
      return invs.GetProceedsText();
    case 46:
      return invs.GetComments();
    case 54:
      return invs.GetVariable1();
    case 55:
      return invs.GetVariable2();
    case 57:
      // Only the loan count arrives as a number and is formatted here; every other getter already
      // returns text.
      return QString::number(invs.GetLendTimes());
    default:
      return {};
  }
}

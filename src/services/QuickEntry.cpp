#include "services/QuickEntry.h"

#include "common/Conversions.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"

using namespace Qt::StringLiterals;

namespace {

// The location of quickly catalogued copies; -1 when it cannot be created.
int32_t QuickEntryLocation() {
  const QString name = u"Schnellerfassung"_s;
  LocTree tree(g_pDatabase);
  Locations locations(g_pDatabase, &tree);
  if (locations.FindName(name)) return locations.GetLocationID();
  const int32_t root = tree.FindRoot();
  const int32_t id = locations.Add(name);
  if (id >= 0 && root >= 0) tree.Add(id, root);
  return id;
}

// What is wrong with the inventory counter when TakeNumbers handed out no number.
QuickEntryFailure CounterFailure() {
  return g_pConfig->ReadCounter(ConfigCounter::NextAutoInvNumber) < 0
             ? QuickEntryFailure::NoInventoryNumber
             : QuickEntryFailure::InventoryNumbersUsedUp;
}

} // namespace

QuickEntryResult QuickEntry(int32_t bookId, const QString& mcode) {
  QuickEntryResult result;
  Invs copies(g_pDatabase);
  const bool stored = AtomicWrite::Run(*g_pDatabase, [&] {
    const int32_t invNumber = g_pConfig->TakeNumbers(ConfigCounter::NextAutoInvNumber, 1);
    if (invNumber < 0) {
      result.failure = CounterFailure();
      return false;
    }
    const int32_t locationId = QuickEntryLocation();
    if (!copies.AddNew()) return false;
    const OleDate now = GetToday(true);
    copies.SetBookID(bookId);
    copies.SetInvYear(static_cast<int16_t>(now.GetYear()));
    copies.SetInvNumber(invNumber);
    copies.SetMCode(mcode);
    copies.SetLocationID(locationId);
    copies.SetCatalogized(now);
    copies.SetStatus(1);
    copies.SetLendable(true);
    copies.SetTax(-1.0F);
    copies.SetAcquisitionNull();
    copies.SetBillDateNull();
    copies.SetDealerIDNull();
    copies.SetDismissionNull();
    copies.SetDismissionDateNull();
    copies.SetOwnerIDNull();
    copies.SetPriceNull();
    copies.SetPricePaidNull();
    copies.SetProceedsNull();
    copies.SetRecipientIDNull();
    result.invId = copies.Update();
    return result.invId >= 0;
  });
  // A copy written and then rolled back (an error held in the transaction, a failed commit) is
  // not stored either.
  if (!stored) {
    copies.CancelUpdate();
    // The counter of the rolled-back transaction must not stay in the settings record.
    ErrorGuard::Run(false, [] { g_pConfig->Requery(); });
    return {-1, result.failure};
  }
  // A transaction around the caller's may still roll the copy back; the caller then says so.
  result.failure = QuickEntryFailure::None;
  return result;
}

QString QuickEntryFailureText(QuickEntryFailure failure) {
  switch (failure) {
    case QuickEntryFailure::NoInventoryNumber:
      return u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den Grundeinstellungen "
             u"einen Wert für die erste automatische Inventarnummer eingeben !"_s;
    case QuickEntryFailure::InventoryNumbersUsedUp:
      return u"Es können keine weiteren automatischen Inventarnummern vergeben werden. Prüfen Sie "
             u"die nächste automatische Inventarnummer in den Grundeinstellungen !"_s;
    default:
      return {};
  }
}

#include "services/QuickEntry.h"

#include "common/Conversions.h"
#include "common/MessageQuestion.h"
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

// The next automatic inventory number, taken from the stored settings row; -1 when none can be
// handed out (a database error is shown, a number not fixed yet is explained).
int32_t TakeInventoryNumber() {
  int32_t number = -1;
  const bool read = ErrorGuard::Run(
      false, [&] { number = g_pConfig->TakeNumbers(ConfigCounter::NextAutoInvNumber, 1); });
  if (read && number < 0) {
    MessageQuestion::Ask(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                         u"Grundeinstellungen einen Wert für die erste automatische "
                         u"Inventarnummer eingeben !"_s,
                         u"OK"_s);
  }
  return number;
}

} // namespace

int32_t QuickEntry(int32_t bookId, const QString& mcode) {
  const int32_t invNumber = TakeInventoryNumber();
  if (invNumber < 0) return -1;
  const int32_t locationId = QuickEntryLocation();

  Invs copies(g_pDatabase);
  if (!copies.AddNew()) return -1;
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
  const int32_t invId = copies.Update();
  if (invId < 0) copies.CancelUpdate();
  return invId;
}

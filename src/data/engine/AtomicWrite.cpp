#include "data/engine/AtomicWrite.h"

#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"

bool AtomicWrite::Run(Database& db, const std::function<bool()>& body) {
  bool committed = false;
  {
    ErrorGuard::HeldErrors held;
    ErrorGuard::Run(false, [&] {
      Transaction transaction(db);
      if (body() && held.IsEmpty()) {
        transaction.Commit();
        committed = true;
      }
    });
    // The transaction has ended here (committed or rolled back) before anything is shown.
    held.ShowFirst();
  }
  return committed;
}

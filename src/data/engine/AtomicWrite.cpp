/*
 * Runs a caller's writes in one transaction and sorts the ending into three outcomes; Run reduces
 * that to committed or not.
 */
#include "data/engine/AtomicWrite.h"

#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"

AtomicWrite::Outcome AtomicWrite::Attempt(Database& db, const std::function<bool()>& body) {
  bool committed = false;
  bool busy = false;
  {
    ErrorGuard::HeldErrors held;
    ErrorGuard::Run(false, [&] {
      try {
        Transaction transaction(db);
        // A held error alone also keeps the writes from being committed, even when body returned
        // true.
        if (body() && held.IsEmpty()) {
          transaction.Commit();
          committed = true;
        }
      } catch (const DbException& error) {
        // Noted before rethrowing, so the guard still receives the error.
        busy = error.IsBusy();
        throw;
      }
    });
    // The transaction has ended here (committed or rolled back) before anything is shown.
    held.ShowFirst();
  }
  if (committed) return Outcome::Committed;
  return busy ? Outcome::Busy : Outcome::Failed;
}

bool AtomicWrite::Run(Database& db, const std::function<bool()>& body) {
  return Attempt(db, body) == Outcome::Committed;
}

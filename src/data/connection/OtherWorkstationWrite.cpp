#include "data/connection/OtherWorkstationWrite.h"

#include "data/connection/DatabaseConnection.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"

bool OtherWorkstationWrite::Outlasts() {
  if (!IsDatabaseOpen(false)) return false;
  try {
    // The write lock, taken and given back at once: it waits for a writer's transaction as well
    // as for a commit, since what the step does to the file would lose a write still under way.
    Transaction wait(*g_pDatabase);
  } catch (const DbException& error) {
    if (!error.IsBusy()) return false;
    ErrorGuard::ShowDbError(error);
    return true;
  }
  return false;
}

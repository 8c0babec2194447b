/*
 * Opens every table object the desk needs on a dialog's tables: the bundle's seven plus the
 * participants and locations.
 */
#include "lending/LendingTables.h"

#include "ui/DialogTables.h"

void LendingTables::OpenDesk(DialogTables& tables) {
  tables.NewLends(false);
  tables.NewUsers(false);
  tables.NewBooks(false);
  tables.NewGroups(false);
  tables.NewMedia(false);
  tables.NewInvs(false);
  tables.NewGroupUsers(false);
  tables.NewReturns(false);
  tables.NewLocTree(false);
  tables.NewLocations(false);
}

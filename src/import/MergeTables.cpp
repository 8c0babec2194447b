/*
 * Creates the merge's twelve table objects on the dialog's DialogTables, one New call each, every
 * one given false.
 */
#include "import/MergeTables.h"

#include "ui/DialogTables.h"

void NewMergeTables(DialogTables& tables) {
  tables.NewMedia(false);
  tables.NewAddress(false);
  tables.NewKeyTree(false);
  tables.NewKeywords(false);
  tables.NewLocTree(false);
  tables.NewLocations(false);
  tables.NewBooks(false);
  tables.NewInvs(false);
  tables.NewBookKeywords(false);
  tables.NewPrint(false);
  tables.NewLayouts(false);
  tables.NewElements(false);
}

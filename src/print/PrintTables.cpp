/*
 * Opens every table object on one database and clears the six current-record flags when a script
 * starts.
 */
#include "print/PrintTables.h"

PrintTables::PrintTables(Database* db)
    : users(db), books(db), copies(db), loans(db), returns(db), groups(db), media(db), keyTree(db),
      keywords(db, &keyTree), addresses(db), locTree(db), locations(db, &locTree), groupUsers(db) {}

void PrintTables::ForgetCurrent() {
  hasUser = hasBook = hasCopy = hasLoan = hasReturn = hasGroup = false;
}

#include "print/PrintTables.h"

PrintTables::PrintTables(Database* db)
    : users(db), books(db), copies(db), loans(db), returns(db), groups(db), media(db), keyTree(db),
      keywords(db, &keyTree), addresses(db), locTree(db), locations(db, &locTree), groupUsers(db) {
  // Each object starts on the first row of its whole table, as opened.
  hasUser = users.GetCount() > 0;
  hasBook = books.GetCount() > 0;
  hasCopy = copies.GetCount() > 0;
  hasLoan = loans.GetCount() > 0;
  hasReturn = returns.GetCount() > 0;
  hasGroup = groups.GetCount() > 0;
}

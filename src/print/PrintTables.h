#pragma once

#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "data/tables/GroupUsers.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Lends.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"

class Database;

// The table objects of a print job whose current records the placeholders print, and whether
// each of the six that the job script positions has a current record: a select that finds
// nothing leaves none, so a card never prints the record a previous instruction left behind,
// and a table the script never positions has none, so a placeholder of it prints empty rather
// than the first row of the table.
struct PrintTables {
  explicit PrintTables(Database* db);

  // No current record in any of the six (the start of a script).
  void ForgetCurrent();

  // Made current or not by the job script (and by "GRUPPELEITER" for the user).
  bool hasUser = false;
  bool hasBook = false;
  bool hasCopy = false;
  bool hasLoan = false;
  bool hasReturn = false;
  bool hasGroup = false;

  // In the order of creation; the keywords are built on the keyword tree and the locations on
  // the location tree, which therefore outlive them.
  Users users;
  Books books;
  Invs copies;
  Lends loans;
  Returns returns;
  Groups groups;
  Media media;
  KeyTree keyTree;
  Keywords keywords;
  Address addresses;
  LocTree locTree;
  Locations locations;
  GroupUsers groupUsers;
};

/*
 * Binds the location tree to LocTreeTab, keyed by LocationID.
 */
#include "data/tables/LocTree.h"

using namespace Qt::StringLiterals;

LocTree::LocTree(Database* db) : TreeTable(u"LocTreeTab"_s, u"LocationID"_s, db) {}

/*
 * Builds a location's path, separated by slashes, by walking up the location tree.
 */
#include "data/tables/Locations.h"

#include "data/tables/LocTree.h"

using namespace Qt::StringLiterals;

Locations::Locations(Database* db, LocTree* locTree)
    : TreeNameTable(u"LocationsTab"_s, u"LocationID"_s, u"LocTreeTab"_s, db), m_pLocTree(locTree) {}

QString Locations::GetPath() {
  const int32_t start = GetLocationID();
  QString path = GetName();
  m_pLocTree->WalkUp(start, [&](int32_t fatherId) {
    if (!FindID(fatherId)) return false;
    path = GetName() + u'/' + path;
    return true;
  });
  // The FindID calls during WalkUp move the current row, so the starting location is found again
  // here.
  FindID(start);
  return path;
}

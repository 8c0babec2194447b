#pragma once

#include "data/engine/TreeNameTable.h"
#include "data/tables/LocationRecords.h"

#include <QString>

#include <cstdint>

class LocTree;

// The locations where copies stand (rooms, shelves, cases), with their names; their places in
// the tree are kept by a LocTree that the creator owns and keeps alive.
class Locations : public TreeNameTable<LocationRecords, &LocationRecords::m_LocationID> {
public:
  Locations(Database* db, LocTree* locTree);

  int32_t GetLocationID() const { return CurrentID(); }
  // The path of the current location: the names from the topmost location below the root down
  // to it, joined by "/" (the root's path is its own name). The location stays current.
  QString GetPath();

private:
  LocTree* m_pLocTree;
};

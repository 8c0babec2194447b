#pragma once

#include "data/engine/TreeTable.h"
#include "data/tables/LocTreeRecords.h"

#include <cstdint>

// The location tree: the father of every location (LocTreeTab). Deleting a location deletes its
// tree row through the database's relations, so the tree has no delete of its own.
class LocTree : public TreeTable<LocTreeRecords, &LocTreeRecords::m_LocationID> {
public:
  explicit LocTree(Database* db);

  int32_t GetLocationID() const { return CurrentID(); }
};

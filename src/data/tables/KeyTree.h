#pragma once

#include "data/engine/TreeTable.h"
#include "data/tables/KeyTreeRecords.h"

#include <cstdint>

// The keyword tree: the father of every keyword (KeyTreeTab).
class KeyTree : public TreeTable<KeyTreeRecords, &KeyTreeRecords::m_KeywordID> {
public:
  explicit KeyTree(Database* db);

  // Opens the whole tree again; the count. Not guarded.
  int32_t SelectAll();
  int32_t GetKeywordID() const { return CurrentID(); }
};

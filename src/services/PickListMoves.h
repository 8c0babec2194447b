#pragma once

#include <cstdint>

// The check before an entry of the keyword or location tree moves below another.
namespace PickListMoves {

// Whether targetId is sourceId or lies below it, so that the move would cut the subtree off the
// tree. Climbs from the target through its fathers until the root (the tree's own FindRoot row);
// a damaged tree whose fathers form a cycle ends the climb after as many steps as it has rows.
// Tree is a TreeTable (KeyTree, LocTree); its current row moves.
template <class Tree> bool InsideSubtree(Tree& tree, int32_t sourceId, int32_t targetId) {
  if (targetId == sourceId) return true;
  bool inside = false;
  tree.WalkUp(targetId, [&](int32_t fatherId) {
    inside = fatherId == sourceId;
    return !inside;
  });
  return inside;
}

} // namespace PickListMoves

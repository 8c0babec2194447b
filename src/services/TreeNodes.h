#pragma once

#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Transaction.h"

#include <QString>

#include <cstdint>

// Writes a new node of a tree of names (keywords, locations) and its place below father in one
// transaction (a savepoint inside a running one): its id, or -1 when a write failed; then neither
// stays, and the engine's message is shown once, after the rollback, so no other workstation
// waits on the lock while it stands (inside an outer ErrorGuard::HeldErrors it is handed on).
template <class Names, class Tree>
int32_t AddTreeNode(Names& names, Tree& tree, const QString& name, int32_t father) {
  const ErrorGuard::HeldErrors heldErrors;
  Transaction transaction(*names.GetSet()->GetDatabase());
  const int32_t id = names.Add(name);
  if (id >= 0 && tree.Add(id, father)) {
    transaction.Commit();
    return id;
  }
  transaction.Rollback();
  // The selections forget the rows rolled back.
  names.GetSet()->Requery();
  tree.GetSet()->Requery();
  return -1;
}

#pragma once

#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// Writes a new node of a tree of names (keywords, locations) and its place below father in one
// transaction (a savepoint inside a running one): its id, or -1 when a write failed; then neither
// stays, and the engine's message is shown once, after the rollback, so no other workstation
// waits on the lock while it stands (inside an outer ErrorGuard::HeldErrors it is handed on). A
// transaction that cannot begin or commit (another workstation writing, a full disk) is such a
// failure too.
template <class Names, class Tree>
int32_t AddTreeNode(Names& names, Tree& tree, const QString& name, int32_t father) {
  int32_t id = -1;
  const bool written = AtomicWrite::Run(*names.GetSet()->GetDatabase(), [&] {
    id = names.Add(name);
    return id >= 0 && tree.Add(id, father);
  });
  if (written) return id;
  // The selections forget the rows rolled back.
  ErrorGuard::Run(false, [&] {
    names.GetSet()->Requery();
    tree.GetSet()->Requery();
  });
  return -1;
}

#pragma once

#include "data/connection/LibraryHistory.h"

#include <QFile>
#include <QString>

// The library at library and its hard-disk copy as an open and the close after it leave them:
// the library begins a state of its own, as every open does, and copy becomes a byte copy of it.
// Two files written apart from the same bytes carry no history, and nothing then tells that the
// one holds what the other holds. False when either file could not be written.
inline bool MakeHardDiskCopy(const QString& library, const QString& copy) {
  if (!LibraryHistory::Begin(library)) return false;
  QFile::remove(copy);
  return QFile::copy(library, copy);
}

#pragma once

#include "data/connection/ConnectionResults.h"
#include "data/connection/WriteBackMark.h"

// The steps of the one close (CloseDatabase) once the check beside the work has ended: the name
// looked at and the library saved where its file went (OpenedLibrary), a library that cannot be
// saved kept open until staff have made room; then the library judged, what the copy may take
// settled (CopyTakeover), the compaction when it is due and the copy refreshed, as the close's
// steps ask, each said where it fails. The file is held (HeldLibrary) from the look on, so that
// one deleted or renamed while the close works on it is saved from the file held, and staff are
// told where it is. The program's connection is closed on every way out.
class LibraryClose {
public:
  // What the close does besides closing. KeepTheDay judges the library and refreshes the hard-disk
  // copy from it, for a path that then holds the library closed while staff act (the backup
  // dialog, the restore, the move): whatever is done to its file in place meanwhile, the day is in
  // the copy. Maintain also compacts when due.
  enum class Steps { Plain, KeepTheDay, Maintain };
  // found: where damage of the library was found, for the write-back's promise.
  static ClosedLibrary Run(Steps steps, WriteBackMark::Found found);
  // Compacts the closed database, the copy's rule settled by the caller: 0 done, 6 it has holders,
  // 15 failed (unchanged), 16 unusable, 17 damaged (unchanged).
  static int Compact();
};

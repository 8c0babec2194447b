#pragma once

#include "data/connection/ConnectionResults.h"
#include "data/connection/WriteBackMark.h"

// The steps of the one close (CloseDatabase) once the check beside the work has ended: the name
// looked at and the library saved where its file went (OpenedLibrary), a library that cannot be
// saved kept open until staff have made room; with maintain the library judged, what the copy may
// take settled (CopyTakeover), the compaction when it is due and the copy refreshed, each said
// where it fails. The program's connection is closed on every way out.
class LibraryClose {
public:
  // found: where damage of the library was found, for the write-back's promise.
  static ClosedLibrary Run(bool maintain, WriteBackMark::Found found);
  // Compacts the closed database, the copy's rule settled by the caller: 0 done, 6 it has holders,
  // 15 failed (unchanged), 16 unusable, 17 damaged (unchanged).
  static int Compact();
};

#pragma once

#include <cstdint>

// What the process asks of the system's files by their names and what it syncs, counted where the
// process calls the C library (the functions below are defined in the benchmark programs
// themselves, ahead of the library's, and pass every call on): every file the program writes
// whole takes its name by a rename (WholeFileWriter, and Qt's own whole-file writes), every sync
// is an fsync or fdatasync, and every look at a file by its name is a stat, an access or an open.
// Counted from every thread, from the program's start; a counter reads the difference.
// - renames: files written whole (the settings file, the copy's record, the write-back mark, the
//   help file, the hard-disk copy, ...);
// - own syncs: syncs of files and folders outside the engine's own syncs of its database and
//   journal files (those run inside the file layer's sync, SqliteFileShim::InSync, and are counted
//   there, FileCounts.h): a whole file and its folder each sync once;
// - calls by name: stat, lstat, statx, fstatat, access, faccessat, open and openat, the engine's
//   own (a journal looked for before a read, opened and removed around a commit) and the
//   program's, so that a file checked by its name at every statement counts at every statement.
// The same work gives the same counts at any load.
namespace SystemFileCalls {

struct Totals {
  int64_t renames = 0;
  int64_t ownSyncs = 0;
  int64_t callsByName = 0;
};

Totals Now();

} // namespace SystemFileCalls

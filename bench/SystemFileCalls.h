#pragma once

#include <cstdint>

// What the process asks of the system's files by their names, what it syncs and the bytes it
// reads and writes itself, counted where the process calls the C library (the functions are
// defined in the benchmark programs themselves, ahead of the library's, and pass every call on):
// every file the program writes whole takes its name by a rename (WholeFileWriter, and Qt's own
// whole-file writes), every sync is an fsync or fdatasync, every look at a file by its name is a
// stat, an access or an open, and every byte of a file passes a read, a write or a copy between
// two descriptors (sendfile, copy_file_range). Counted from every thread, from the program's
// start; a counter reads the difference.
// - renames: files written whole (the settings file, the copy's record, the write-back mark, the
//   help file, the hard-disk copy, ...);
// - own syncs: syncs of files and folders outside the engine's own syncs of its database and
//   journal files (those run inside the file layer, SqliteFileShim::InFileLayer, and are counted
//   there, FileCounts.h): a whole file and its folder each sync once;
// - calls by name: stat, lstat, statx, fstatat, access, faccessat, open and openat, the engine's
//   own (a journal looked for before a read, opened and removed around a commit) and the
//   program's, so that a file checked by its name at every statement counts at every statement;
//   the folders above the one LeaveOutFoldersAbove names are left out, as their number is the
//   depth of the folder the benchmarks' data lie in (the engine looks at every folder of a path
//   it opens, to see whether it is a link);
// - own bytes read and written: the bytes of the library's files the program reads and writes past
//   the engine's file layer (a copy of the library made with QFile, the backup's working copy read
//   for its compression, a backup expanded), only while CountBytes is on (the check of each
//   descriptor costs two calls): databases of at least 1 MiB when the call is made (a file being
//   written counts from its first MiB on; a copy between two descriptors counts where its source
//   does). Every other file is left out, as its size is the folder's, the machine's or the day's:
//   the settings file holds the folder's path, the copy's record its file's inode, and a
//   compressed backup a few bytes more or less with every date its library holds; so are pipes,
//   sockets and devices. A file the program maps into memory is read unseen.
// The same work gives the same counts at any load.
namespace SystemFileCalls {

struct Totals {
  int64_t renames = 0;
  int64_t ownSyncs = 0;
  int64_t callsByName = 0;
  int64_t ownBytesRead = 0;
  int64_t ownBytesWritten = 0;
};

Totals Now();

// Counts the bytes past the engine while at least one caller has it on.
void CountBytes(bool on);

// The calling thread's time off the CPU by its own choice, in nanoseconds, as a running figure
// whose differences count: its wall time less its CPU time and less its wait in the run queue
// (/proc/thread-self/schedstat, read through a descriptor of its own by the system call itself,
// so that no count sees it).
int64_t OffCpuNsOfThread();
// The part of it the calling thread spent inside syncs (of the engine's files and the program's
// own): a commit's wait for the disk, which the disk's load decides.
int64_t SyncOffCpuNsOfThread();

// Whether the bytes of fd count: a database file (its header says so) of at least 1 MiB.
bool CountsBytesOf(int fd);

// Leaves the looks at the folders above folder (its parents up to the root) out of the calls by
// name from now on; "" counts them all again. Called before the work that is counted.
void LeaveOutFoldersAbove(const char* folder);
// Whether path names one of those folders.
bool IsFolderAbove(const char* path);

} // namespace SystemFileCalls

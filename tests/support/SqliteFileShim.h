#pragma once

#include <sqlite3.h>

#include <functional>

// A file layer below SQLite for tests and benchmarks: it passes everything on to the system's
// layer and lets a test step into the reads and writes of the engine's files (FailingSqliteWrites,
// SqliteReadHook), or a benchmark count them.
// It is the default layer while at least one user holds it; connections opened meanwhile go
// through it, and keep working through it after the last user let go.
namespace SqliteFileShim {

// Called before each write; a result other than SQLITE_OK fails the write with it.
using WriteStep = std::function<int(const char* path, int amount, sqlite3_int64 offset)>;
// Called before each read.
using ReadStep = std::function<void(const char* path, int amount, sqlite3_int64 offset)>;
// Called before each sync; mainDatabase is true for a database's own file (not a journal).
using SyncStep = std::function<void(const char* path, bool mainDatabase)>;
// Called before each lock is taken (SQLITE_LOCK_SHARED and up), on the thread that takes it.
using LockStep = std::function<void(const char* path, int lock)>;

void Hold();
void Release();
// Empty functions step into nothing.
void SetWriteStep(WriteStep step);
void SetReadStep(ReadStep step);
void SetSyncStep(SyncStep step);
void SetLockStep(LockStep step);
// Whether the calling thread is inside an engine's read, write, truncation or sync through this
// layer: the system's reads, writes and syncs it makes meanwhile are the engine's (its file, the
// folder of a new journal).
bool InFileLayer();

// Steps into every read while it exists.
class ScopedReadStep {
public:
  explicit ScopedReadStep(ReadStep step);
  ~ScopedReadStep();
  ScopedReadStep(const ScopedReadStep&) = delete;
  ScopedReadStep& operator=(const ScopedReadStep&) = delete;
};

} // namespace SqliteFileShim

/*
 * Puts a pass-through SQLite file layer in front of the default one, so tests can step into an
 * engine's reads, writes, syncs and locks. Each open goes to the real layer first, and the layer's
 * methods are installed only when that open succeeds; every file method then forwards to the real
 * file stored right behind the layer's file. Read, write, sync and lock first call the step held
 * in one process-wide state, and read, write, truncate and sync mark the calling thread while the
 * real call runs. Hold and Release count users and switch the default layer at the first hold and
 * the last release.
 */
#include "support/SqliteFileShim.h"

#include <utility>

namespace {

struct ShimState {
  sqlite3_vfs* real = nullptr;
  // Hold calls not yet matched by Release; registration changes only when the count moves between
  // 0 and 1.
  int holders = 0;
  SqliteFileShim::WriteStep writeStep;
  SqliteFileShim::ReadStep readStep;
  SqliteFileShim::SyncStep syncStep;
  SqliteFileShim::LockStep lockStep;
};

// A function-local static, so the state exists when ShimVfs first fills in real from inside Hold.
ShimState& Shim() {
  static ShimState state;
  return state;
}

// The layer's file: the real file follows it in the same allocation.
struct ShimFile {
  // Must stay the first member: the engine's sqlite3_file pointer is cast straight to ShimFile.
  sqlite3_file base;
  // The engine keeps the name until the file is closed.
  const char* name;
  // Set from SQLITE_OPEN_MAIN_DB at open and handed only to the sync step.
  bool mainDatabase;
};

// The real file starts right after the layer's fields: with a 24-byte ShimFile and a real file of
// 100 bytes, szOsFile asks for 124 and the real file begins at byte 24.
sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(ShimFile));
}

int ShimClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
// Whether this thread runs the system's layer below the engine: a read, a write, a truncation or a
// sync of an engine's file (of its file and, after a new journal, its folder).
thread_local bool t_inFileLayer = false;

// The system's layer runs while it lives.
class FileLayerScope {
public:
  FileLayerScope() { t_inFileLayer = true; }
  ~FileLayerScope() { t_inFileLayer = false; }
  FileLayerScope(const FileLayerScope&) = delete;
  FileLayerScope& operator=(const FileLayerScope&) = delete;
};

// The step runs before the scope opens, so InFileLayer is false inside it and the step's own file
// calls are not counted as the engine's.
int ShimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  // A copy: the step may replace the function while it runs.
  if (const SqliteFileShim::ReadStep step = Shim().readStep)
    step(reinterpret_cast<ShimFile*>(f)->name, amount, offset);
  const FileLayerScope below;
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // A step can veto the write: a non-OK code is handed to the engine without touching the real
  // file.
  if (const SqliteFileShim::WriteStep step = Shim().writeStep) {
    const int result = step(reinterpret_cast<ShimFile*>(f)->name, amount, offset);
    if (result != SQLITE_OK) return result;
  }
  const FileLayerScope below;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
// No step here, but the thread is still marked while the real truncation runs.
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  const FileLayerScope below;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) {
  if (const SqliteFileShim::SyncStep step = Shim().syncStep) {
    const auto* shim = reinterpret_cast<ShimFile*>(f);
    step(shim->name, shim->mainDatabase);
  }
  const FileLayerScope below;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
// The thread is not marked for a lock, so InFileLayer stays false both in the step and in the real
// lock.
int ShimLock(sqlite3_file* f, int lock) {
  if (const SqliteFileShim::LockStep step = Shim().lockStep)
    step(reinterpret_cast<ShimFile*>(f)->name, lock);
  return Real(f)->pMethods->xLock(Real(f), lock);
}
int ShimUnlock(sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); }
int ShimCheckReserved(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
  // The engine answers a request for the file pointer itself, with this layer's file.
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int ShimSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int ShimDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int ShimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int ShimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 tells the engine that the table carries the shared-memory and memory-map entries. Each
// entry forwards to the real file.
const sqlite3_io_methods kShimMethods = {
    3,
    ShimClose,
    ShimRead,
    ShimWrite,
    ShimTruncate,
    ShimSync,
    ShimFileSize,
    ShimLock,
    ShimUnlock,
    ShimCheckReserved,
    ShimFileControl,
    ShimSectorSize,
    ShimDevice,
    ShimShmMap,
    ShimShmLock,
    ShimShmBarrier,
    ShimShmUnmap,
    ShimFetch,
    ShimUnfetch,
};

// Declared ahead so the lambda in ShimVfs can take its address.
int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags);

// Copies the default layer once, on the first call, so delete, access, time and the other
// layer-wide methods stay the real ones. Only the name, the file size, the chain link and open
// differ.
sqlite3_vfs& ShimVfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    Shim().real = real;
    sqlite3_vfs copy = *real;
    copy.zName = "tavik-test-shim";
    copy.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    copy.pNext = nullptr;
    copy.xOpen = ShimOpen;
    return copy;
  }();
  return vfs;
}

// The engine allocates szOsFile bytes at file, which covers the layer's fields followed by the
// real file.
int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* real = Shim().real;
  auto* shim = reinterpret_cast<ShimFile*>(file);
  // The methods stay null until the real open succeeds, so a failed open leaves nothing for the
  // engine to close through this layer.
  shim->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, Real(file), flags, outFlags);
  if (rc != SQLITE_OK || Real(file)->pMethods == nullptr) return rc;
  // The engine may pass a null name for files it opens without one, so steps can receive a null
  // path.
  shim->name = name;
  shim->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  shim->base.pMethods = &kShimMethods;
  return SQLITE_OK;
}

} // namespace

namespace SqliteFileShim {

// Registering with makeDflt set makes later opens that name no layer go through this one.
void Hold() {
  if (Shim().holders++ == 0) sqlite3_vfs_register(&ShimVfs(), 1);
}

// Only the default changes back: the layer stays registered, and files opened through it keep
// using it.
void Release() {
  if (--Shim().holders == 0) sqlite3_vfs_register(Shim().real, 1);
}

// Steps do not depend on holding: a step set while nobody holds the layer still runs for files
// opened through it earlier.
void SetWriteStep(WriteStep step) { Shim().writeStep = std::move(step); }

void SetReadStep(ReadStep step) { Shim().readStep = std::move(step); }

bool InFileLayer() { return t_inFileLayer; }

void SetSyncStep(SyncStep step) { Shim().syncStep = std::move(step); }
void SetLockStep(LockStep step) { Shim().lockStep = std::move(step); }

// Holds before setting, and the destructor reverses both steps in the opposite order.
ScopedReadStep::ScopedReadStep(ReadStep step) {
  Hold();
  SetReadStep(std::move(step));
}

ScopedReadStep::~ScopedReadStep() {
  // Clears the read step to empty rather than restoring any step that was set before.
  SetReadStep({});
  Release();
}

} // namespace SqliteFileShim

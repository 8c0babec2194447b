#include "support/FailingSqliteWrites.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace {

struct FailingWritesState {
  sqlite3_vfs* real = nullptr;
  bool armed = false;
  std::string prefix;
  int passing = 0;
  int failed = 0;
};

FailingWritesState& State() {
  static FailingWritesState state;
  return state;
}

// The layer's file: the real file follows it in the same allocation.
struct ShimFile {
  sqlite3_file base;
  // The engine keeps the name until the file is closed.
  const char* name;
};

bool Watched(const ShimFile* file) {
  const FailingWritesState& state = State();
  return state.armed && file->name != nullptr && !state.prefix.empty() &&
         std::strncmp(file->name, state.prefix.c_str(), state.prefix.size()) == 0;
}

sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(ShimFile));
}

int ShimClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int ShimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int ShimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  FailingWritesState& state = State();
  if (Watched(reinterpret_cast<ShimFile*>(f))) {
    if (state.passing <= 0) {
      ++state.failed;
      return SQLITE_FULL;
    }
    --state.passing;
  }
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int ShimLock(sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); }
int ShimUnlock(sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); }
int ShimCheckReserved(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
  // The file pointer asked for is the real one, whose methods read the file directly.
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

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags);

sqlite3_vfs& ShimVfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    State().real = real;
    sqlite3_vfs copy = *real;
    copy.zName = "tavik-failing-writes";
    copy.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    copy.pNext = nullptr;
    copy.xOpen = ShimOpen;
    return copy;
  }();
  return vfs;
}

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* real = State().real;
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, Real(file), flags, outFlags);
  if (rc != SQLITE_OK || Real(file)->pMethods == nullptr) return rc;
  shim->name = name;
  shim->base.pMethods = &kShimMethods;
  return SQLITE_OK;
}

} // namespace

FailingSqliteWrites::FailingSqliteWrites() { sqlite3_vfs_register(&ShimVfs(), 1); }

FailingSqliteWrites::~FailingSqliteWrites() {
  Disarm();
  sqlite3_vfs_register(State().real, 1);
}

void FailingSqliteWrites::Arm(const QString& pathPrefix, int passingWrites) {
  FailingWritesState& state = State();
  state.prefix = pathPrefix.toStdString();
  state.passing = passingWrites;
  state.failed = 0;
  state.armed = true;
}

void FailingSqliteWrites::Disarm() { State().armed = false; }

int FailingSqliteWrites::FailedWrites() const { return State().failed; }

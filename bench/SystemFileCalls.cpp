#include "SystemFileCalls.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>

// No header of the C library that declares the functions below is included: they are defined here
// with the system's own arguments (the stat buffers untyped, the sizes and offsets as the 64-bit
// system's long), which a declaration with another noexcept clause or a large-file alias would
// contradict. What needs those headers lives in SystemQueries.cpp.
namespace SqliteFileShim {
bool InFileLayer();
}

// The definitions below come ahead of the C library's in the program's symbol lookup (the
// executable exports them, bench/SystemFileCalls.cmake); each finds the library's own function
// once and passes the call on. The buffers are the system's stat structures, passed on untouched.

namespace {

std::atomic<int64_t> g_renames = 0;
std::atomic<int64_t> g_ownSyncs = 0;
std::atomic<int64_t> g_callsByName = 0;
std::atomic<int64_t> g_ownBytesRead = 0;
std::atomic<int64_t> g_ownBytesWritten = 0;
std::atomic<int> g_countingBytes = 0;
thread_local int64_t t_syncOffCpuNs = 0;

template <class Function> Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void CountByName(const char* path) {
  if (!SystemFileCalls::IsFolderAbove(path)) g_callsByName.fetch_add(1, std::memory_order_relaxed);
}
void CountRename() { g_renames.fetch_add(1, std::memory_order_relaxed); }

// The bytes a call moved from or to fd, where they count: the program's own, past the engine.
void CountBytes(std::atomic<int64_t>& total, int fd, long moved) {
  if (moved <= 0 || g_countingBytes.load(std::memory_order_relaxed) == 0 ||
      SqliteFileShim::InFileLayer() || !SystemFileCalls::CountsBytesOf(fd))
    return;
  total.fetch_add(moved, std::memory_order_relaxed);
}
long Read(int fd, long moved) {
  CountBytes(g_ownBytesRead, fd, moved);
  return moved;
}
long Written(int fd, long moved) {
  CountBytes(g_ownBytesWritten, fd, moved);
  return moved;
}
// A copy between two descriptors reads the one and writes the other, both counted where the file
// read counts (the file written grows from nothing).
long Copied(int from, int, long moved) {
  CountBytes(g_ownBytesRead, from, moved);
  CountBytes(g_ownBytesWritten, from, moved);
  return moved;
}

// A sync, counted as the program's own outside the engine's file layer, and the time it kept the
// calling thread off the CPU.
template <class Sync> int Synced(Sync&& sync) {
  if (!SqliteFileShim::InFileLayer()) g_ownSyncs.fetch_add(1, std::memory_order_relaxed);
  const int64_t before = SystemFileCalls::OffCpuNsOfThread();
  const int result = sync();
  t_syncOffCpuNs += SystemFileCalls::OffCpuNsOfThread() - before;
  return result;
}

// The mode argument of an open that creates a file (O_CREAT or O_TMPFILE, Linux's values).
unsigned ModeOf(int flags, va_list arguments) {
  constexpr int kCreate = 0100;
  constexpr int kTemporary = 020200000;
  return (flags & kCreate) != 0 || (flags & kTemporary) == kTemporary
             ? static_cast<unsigned>(va_arg(arguments, int))
             : 0;
}

} // namespace

namespace SystemFileCalls {

Totals Now() {
  return {g_renames.load(), g_ownSyncs.load(), g_callsByName.load(), g_ownBytesRead.load(),
          g_ownBytesWritten.load()};
}

void CountBytes(bool on) { g_countingBytes.fetch_add(on ? 1 : -1); }

int64_t SyncOffCpuNsOfThread() { return t_syncOffCpuNs; }

} // namespace SystemFileCalls

// Each call counted, then passed on to the C library's function of the same name.
#define TAVIK_PASS_ON(count, result, name, parameters, arguments)                                  \
  extern "C" result name parameters {                                                              \
    static const auto next = Next<result(*) parameters>(#name);                                    \
    count;                                                                                         \
    return next arguments;                                                                         \
  }
// Each call passed on, and what it gave counted by count (Read, Written or Copied).
#define TAVIK_PASS_ON_BYTES(count, name, parameters, arguments, ...)                               \
  extern "C" long name parameters {                                                                \
    static const auto next = Next<long(*) parameters>(#name);                                      \
    return count(__VA_ARGS__, next arguments);                                                     \
  }
#define TAVIK_PASS_ON_SYNC(name)                                                                   \
  extern "C" int name(int fd) {                                                                    \
    static const auto next = Next<int (*)(int)>(#name);                                            \
    return Synced([fd] { return next(fd); });                                                      \
  }

TAVIK_PASS_ON_SYNC(fsync)
TAVIK_PASS_ON_SYNC(fdatasync)
TAVIK_PASS_ON(CountRename(), int, rename, (const char* from, const char* to), (from, to))
TAVIK_PASS_ON(CountRename(), int, renameat,
              (int fromDir, const char* from, int toDir, const char* to),
              (fromDir, from, toDir, to))
TAVIK_PASS_ON(CountRename(), int, renameat2,
              (int fromDir, const char* from, int toDir, const char* to, unsigned flags),
              (fromDir, from, toDir, to, flags))
TAVIK_PASS_ON(CountByName(path), int, stat, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName(path), int, stat64, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName(path), int, lstat, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName(path), int, lstat64, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName(path), int, fstatat, (int dir, const char* path, void* buffer, int flags),
              (dir, path, buffer, flags))
TAVIK_PASS_ON(CountByName(path), int, fstatat64,
              (int dir, const char* path, void* buffer, int flags), (dir, path, buffer, flags))
TAVIK_PASS_ON(CountByName(path), int, statx,
              (int dir, const char* path, int flags, unsigned mask, void* buffer),
              (dir, path, flags, mask, buffer))
TAVIK_PASS_ON(CountByName(path), int, access, (const char* path, int mode), (path, mode))
TAVIK_PASS_ON(CountByName(path), int, faccessat, (int dir, const char* path, int mode, int flags),
              (dir, path, mode, flags))
TAVIK_PASS_ON(CountByName(path), int, __open_2, (const char* path, int flags), (path, flags))
TAVIK_PASS_ON(CountByName(path), int, __open64_2, (const char* path, int flags), (path, flags))
TAVIK_PASS_ON(CountByName(path), int, __openat_2, (int dir, const char* path, int flags),
              (dir, path, flags))
TAVIK_PASS_ON(CountByName(path), int, __openat64_2, (int dir, const char* path, int flags),
              (dir, path, flags))

// The reads and writes of Qt, zlib, SQLite and the program (pread64 and pwrite64 are the engine's,
// inside its file layer), with the checked reads a fortified build calls.
TAVIK_PASS_ON_BYTES(Read, read, (int fd, void* data, std::size_t size), (fd, data, size), fd)
TAVIK_PASS_ON_BYTES(Read, pread, (int fd, void* data, std::size_t size, long at),
                    (fd, data, size, at), fd)
TAVIK_PASS_ON_BYTES(Read, pread64, (int fd, void* data, std::size_t size, long at),
                    (fd, data, size, at), fd)
TAVIK_PASS_ON_BYTES(Read, __read_chk, (int fd, void* data, std::size_t size, std::size_t room),
                    (fd, data, size, room), fd)
TAVIK_PASS_ON_BYTES(Read, __pread_chk,
                    (int fd, void* data, std::size_t size, long at, std::size_t room),
                    (fd, data, size, at, room), fd)
TAVIK_PASS_ON_BYTES(Read, __pread64_chk,
                    (int fd, void* data, std::size_t size, long at, std::size_t room),
                    (fd, data, size, at, room), fd)
TAVIK_PASS_ON_BYTES(Written, write, (int fd, const void* data, std::size_t size), (fd, data, size),
                    fd)
TAVIK_PASS_ON_BYTES(Written, pwrite, (int fd, const void* data, std::size_t size, long at),
                    (fd, data, size, at), fd)
TAVIK_PASS_ON_BYTES(Written, pwrite64, (int fd, const void* data, std::size_t size, long at),
                    (fd, data, size, at), fd)
// Qt's QFile::copy sends the bytes from file to file in the kernel.
TAVIK_PASS_ON_BYTES(Copied, sendfile, (int to, int from, long* at, std::size_t size),
                    (to, from, at, size), from, to)
TAVIK_PASS_ON_BYTES(Copied, sendfile64, (int to, int from, long* at, std::size_t size),
                    (to, from, at, size), from, to)
TAVIK_PASS_ON_BYTES(Copied, copy_file_range,
                    (int from, long* fromAt, int to, long* toAt, std::size_t size, unsigned flags),
                    (from, fromAt, to, toAt, size, flags), from, to)

// The opens take a mode only where they create a file.
#define TAVIK_PASS_ON_OPEN(name)                                                                   \
  extern "C" int name(const char* path, int flags, ...) {                                          \
    static const auto next = Next<int (*)(const char*, int, ...)>(#name);                          \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const unsigned mode = ModeOf(flags, arguments);                                                \
    va_end(arguments);                                                                             \
    CountByName(path);                                                                             \
    return next(path, flags, mode);                                                                \
  }
#define TAVIK_PASS_ON_OPENAT(name)                                                                 \
  extern "C" int name(int dir, const char* path, int flags, ...) {                                 \
    static const auto next = Next<int (*)(int, const char*, int, ...)>(#name);                     \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const unsigned mode = ModeOf(flags, arguments);                                                \
    va_end(arguments);                                                                             \
    CountByName(path);                                                                             \
    return next(dir, path, flags, mode);                                                           \
  }
TAVIK_PASS_ON_OPEN(open)
TAVIK_PASS_ON_OPEN(open64)
TAVIK_PASS_ON_OPENAT(openat)
TAVIK_PASS_ON_OPENAT(openat64)

#include "SystemFileCalls.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>

// No header of the C library that declares the functions below is included: they are defined here
// with the system's own arguments (the stat buffers untyped), which a declaration with another
// noexcept clause or a large-file alias would contradict.
namespace SqliteFileShim {
bool InSync();
}

// The definitions below come ahead of the C library's in the program's symbol lookup (the
// executable exports them, bench/CMakeLists.txt); each finds the library's own function once and
// passes the call on. The buffers are the system's stat structures, passed on untouched.

namespace {

std::atomic<int64_t> g_renames = 0;
std::atomic<int64_t> g_ownSyncs = 0;
std::atomic<int64_t> g_callsByName = 0;

template <class Function> Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void CountByName() { g_callsByName.fetch_add(1, std::memory_order_relaxed); }
void CountSync() {
  if (!SqliteFileShim::InSync()) g_ownSyncs.fetch_add(1, std::memory_order_relaxed);
}
void CountRename() { g_renames.fetch_add(1, std::memory_order_relaxed); }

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

Totals Now() { return {g_renames.load(), g_ownSyncs.load(), g_callsByName.load()}; }

} // namespace SystemFileCalls

// Each call counted, then passed on to the C library's function of the same name.
#define TAVIK_PASS_ON(count, result, name, parameters, arguments)                                  \
  extern "C" result name parameters {                                                              \
    static const auto next = Next<result(*) parameters>(#name);                                    \
    count();                                                                                       \
    return next arguments;                                                                         \
  }

TAVIK_PASS_ON(CountSync, int, fsync, (int fd), (fd))
TAVIK_PASS_ON(CountSync, int, fdatasync, (int fd), (fd))
TAVIK_PASS_ON(CountRename, int, rename, (const char* from, const char* to), (from, to))
TAVIK_PASS_ON(CountRename, int, renameat,
              (int fromDir, const char* from, int toDir, const char* to),
              (fromDir, from, toDir, to))
TAVIK_PASS_ON(CountRename, int, renameat2,
              (int fromDir, const char* from, int toDir, const char* to, unsigned flags),
              (fromDir, from, toDir, to, flags))
TAVIK_PASS_ON(CountByName, int, stat, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName, int, stat64, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName, int, lstat, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName, int, lstat64, (const char* path, void* buffer), (path, buffer))
TAVIK_PASS_ON(CountByName, int, fstatat, (int dir, const char* path, void* buffer, int flags),
              (dir, path, buffer, flags))
TAVIK_PASS_ON(CountByName, int, fstatat64, (int dir, const char* path, void* buffer, int flags),
              (dir, path, buffer, flags))
TAVIK_PASS_ON(CountByName, int, statx,
              (int dir, const char* path, int flags, unsigned mask, void* buffer),
              (dir, path, flags, mask, buffer))
TAVIK_PASS_ON(CountByName, int, access, (const char* path, int mode), (path, mode))
TAVIK_PASS_ON(CountByName, int, faccessat, (int dir, const char* path, int mode, int flags),
              (dir, path, mode, flags))
TAVIK_PASS_ON(CountByName, int, __open_2, (const char* path, int flags), (path, flags))
TAVIK_PASS_ON(CountByName, int, __open64_2, (const char* path, int flags), (path, flags))
TAVIK_PASS_ON(CountByName, int, __openat_2, (int dir, const char* path, int flags),
              (dir, path, flags))
TAVIK_PASS_ON(CountByName, int, __openat64_2, (int dir, const char* path, int flags),
              (dir, path, flags))

// The opens take a mode only where they create a file.
#define TAVIK_PASS_ON_OPEN(name)                                                                   \
  extern "C" int name(const char* path, int flags, ...) {                                          \
    static const auto next = Next<int (*)(const char*, int, ...)>(#name);                          \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const unsigned mode = ModeOf(flags, arguments);                                                \
    va_end(arguments);                                                                             \
    CountByName();                                                                                 \
    return next(path, flags, mode);                                                                \
  }
#define TAVIK_PASS_ON_OPENAT(name)                                                                 \
  extern "C" int name(int dir, const char* path, int flags, ...) {                                 \
    static const auto next = Next<int (*)(int, const char*, int, ...)>(#name);                     \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const unsigned mode = ModeOf(flags, arguments);                                                \
    va_end(arguments);                                                                             \
    CountByName();                                                                                 \
    return next(dir, path, flags, mode);                                                           \
  }
TAVIK_PASS_ON_OPEN(open)
TAVIK_PASS_ON_OPEN(open64)
TAVIK_PASS_ON_OPENAT(openat)
TAVIK_PASS_ON_OPENAT(openat64)

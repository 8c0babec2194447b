// What the counts of SystemFileCalls.cpp ask the system directly, apart from that unit, which may
// not see the C library's declarations of the functions it defines.

#include "SystemFileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int64_t Ns(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
}

// The calling thread's time in the run queue (the second field of its schedstat).
int64_t QueuedNs() {
  thread_local const int fd = static_cast<int>(
      syscall(SYS_openat, AT_FDCWD, "/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC));
  char text[128] = {};
  if (fd < 0 || syscall(SYS_pread64, fd, text, sizeof text - 1, 0) <= 0) return 0;
  char* end = nullptr;
  std::strtoll(text, &end, 10);
  return std::strtoll(end, nullptr, 10);
}

// The folder whose parents' looks are left out: a path is never longer than the system allows,
// and the counted calls read it without a lock while it stands still.
char g_folder[PATH_MAX] = {};
std::atomic<std::size_t> g_folderLength = 0;

} // namespace

namespace SystemFileCalls {

int64_t OffCpuNsOfThread() {
  return Ns(CLOCK_MONOTONIC) - Ns(CLOCK_THREAD_CPUTIME_ID) - QueuedNs();
}

bool CountsBytesOf(int fd) {
  constexpr int64_t kLeast = 1 << 20;
  constexpr char kDatabase[] = "SQLite format 3";
  struct stat status {};
  char header[sizeof kDatabase] = {};
  // By the system calls themselves, so that the counts of calls never see the checks.
  return syscall(SYS_fstat, fd, &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_size >= kLeast &&
         syscall(SYS_pread64, fd, header, sizeof header, 0) == long(sizeof header) &&
         std::memcmp(header, kDatabase, sizeof header) == 0;
}

void LeaveOutFoldersAbove(const char* folder) {
  const std::size_t length = std::strlen(folder);
  if (length >= sizeof g_folder) std::abort();
  g_folderLength.store(0);
  std::memcpy(g_folder, folder, length + 1);
  g_folderLength.store(length);
}

bool IsFolderAbove(const char* path) {
  const std::size_t folder = g_folderLength.load(std::memory_order_acquire);
  if (path == nullptr || folder == 0) return false;
  const std::size_t length = strnlen(path, folder);
  // A shorter path that the folder begins with, up to one of its slashes ("/" included).
  return length > 0 && length < folder && std::memcmp(path, g_folder, length) == 0 &&
         (path[length - 1] == '/' || g_folder[length] == '/');
}

} // namespace SystemFileCalls

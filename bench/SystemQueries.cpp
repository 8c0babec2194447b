// What the counts of SystemFileCalls.cpp ask the system directly, apart from that unit, which may
// not see the C library's declarations of the functions it defines.

#include "SystemFileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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

} // namespace SystemFileCalls

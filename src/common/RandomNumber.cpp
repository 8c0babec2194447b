#include "common/RandomNumber.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace {

uint32_t SecureRandom32() {
  uint32_t value = 0;
  auto* bytes = reinterpret_cast<char*>(&value);
  size_t filled = 0;
  while (filled < sizeof value) {
    const ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Without the system's generator no password can be made safely.
      std::abort();
    }
    filled += static_cast<size_t>(got);
  }
  return value;
}

} // namespace

int32_t RandomNumber() {
  constexpr uint64_t range = static_cast<uint64_t>(kRandomNumberMax - kRandomNumberMin) + 1;
  // Draws above the last whole multiple of the range are drawn again, so no value is favoured.
  constexpr uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
  uint64_t draw = 0;
  do {
    draw = SecureRandom32();
  } while (draw >= limit);
  return kRandomNumberMin + static_cast<int32_t>(draw % range);
}

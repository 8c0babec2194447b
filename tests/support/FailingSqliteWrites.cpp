/*
 * Makes SQLite writes fail on demand. The constructor holds the file shim and gives it
 * FailWhenArmed as its write step, Arm fills the one shared state that step reads, and the
 * destructor disarms, clears the step and releases the shim.
 */
#include "support/FailingSqliteWrites.h"

#include "support/SqliteFileShim.h"

#include <cstring>
#include <string>

namespace {

struct FailingWritesState {
  bool armed = false;
  std::string prefix;
  int passing = 0;
  int failed = 0;
};

FailingWritesState& Failing() {
  static FailingWritesState state;
  return state;
}

// Writes pass while disarmed, with no prefix, or to paths outside the prefix. With passing 2, the
// first two matching writes pass and each later one returns SQLITE_FULL, counted in failed.
int FailWhenArmed(const char* path, int, sqlite3_int64) {
  FailingWritesState& state = Failing();
  if (!state.armed || path == nullptr || state.prefix.empty() ||
      std::strncmp(path, state.prefix.c_str(), state.prefix.size()) != 0)
    return SQLITE_OK;
  if (state.passing <= 0) {
    ++state.failed;
    return SQLITE_FULL;
  }
  --state.passing;
  return SQLITE_OK;
}

} // namespace

FailingSqliteWrites::FailingSqliteWrites() {
  SqliteFileShim::Hold();
  SqliteFileShim::SetWriteStep(FailWhenArmed);
}

FailingSqliteWrites::~FailingSqliteWrites() {
  Disarm();
  SqliteFileShim::SetWriteStep({});
  SqliteFileShim::Release();
}

void FailingSqliteWrites::Arm(const QString& pathPrefix, int passingWrites) {
  FailingWritesState& state = Failing();
  state.prefix = pathPrefix.toStdString();
  state.passing = passingWrites;
  state.failed = 0;
  state.armed = true;
}

void FailingSqliteWrites::Disarm() { Failing().armed = false; }

int FailingSqliteWrites::FailedWrites() const { return Failing().failed; }

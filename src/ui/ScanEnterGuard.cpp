#include "ui/ScanEnterGuard.h"

#include "ui/KeyKinds.h"

#include <QKeyEvent>

using KeyKinds::IsModifierKey;
using KeyKinds::IsPlainEnter;

namespace {

struct GuardState {
  // The input time of the last key pressed (0: none, or one without a time).
  unsigned long long lastKeyTime = 0;
  // A code was taken whose last key was pressed at armedAt.
  bool armed = false;
  unsigned long long armedAt = 0;
  unsigned long long enterGap = ScanEnterGuard::kScanKeyGap;
  // A code was refused while it was typed: the rest of its scan goes nowhere.
  bool droppingScan = false;
  // The release of the dropped Enter goes too.
  bool dropRelease = false;
  // The last key pressed and not released since: a press of that key at its time is the same
  // press seen again.
  int pressedKey = 0;
  bool pressOpen = false;
};

GuardState& State() {
  static GuardState state;
  return state;
}

} // namespace

void ScanEnterGuard::Reset() { State() = GuardState(); }

void ScanEnterGuard::CodeTaken(unsigned long long enterGap) {
  GuardState& state = State();
  state.armed = state.lastKeyTime != 0;
  state.armedAt = state.lastKeyTime;
  state.enterGap = enterGap;
}

void ScanEnterGuard::CodeRefused() {
  GuardState& state = State();
  state.droppingScan = state.lastKeyTime != 0;
}

bool ScanEnterGuard::Drops(const QEvent& event, KeyKinds::ScanVerdict verdict) {
  GuardState& state = State();
  if (event.type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!IsModifierKey(key.key())) state.pressOpen = false;
    if (!state.dropRelease || !IsPlainEnter(key) || key.isAutoRepeat()) return false;
    state.dropRelease = false;
    return true;
  }
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if (IsModifierKey(key.key())) return false;
  const unsigned long long time = key.timestamp();
  // Seen before on its way, the press was judged then; had it been dropped, it would not be here.
  if (time != 0 && state.pressOpen && key.key() == state.pressedKey && time == state.lastKeyTime)
    return false;
  state.pressOpen = true;
  state.pressedKey = key.key();
  // Where the reader reads, a key belongs to the scan when the reader says so; elsewhere when it
  // follows the key before within the guard's own gap.
  const bool read = verdict != KeyKinds::ScanVerdict::Unread;
  const bool ofScan = verdict == KeyKinds::ScanVerdict::Scan;
  if (state.droppingScan) {
    const bool sameScan =
        read ? ofScan
             : time != 0 && time >= state.lastKeyTime && time - state.lastKeyTime <= kScanKeyGap;
    state.droppingScan = sameScan && !IsPlainEnter(key);
    if (sameScan) {
      state.lastKeyTime = time;
      state.dropRelease = IsPlainEnter(key);
      return true;
    }
  }
  // The first key press after the code decides.
  // The Enter a hand types behind a password is the hand's, whoever reads the keys.
  const bool byGap = !read || state.enterGap > kScanKeyGap;
  const bool inGap =
      byGap ? time != 0 && time >= state.armedAt && time - state.armedAt <= state.enterGap : ofScan;
  const bool scanEnter = state.armed && IsPlainEnter(key) && inGap;
  state.armed = false;
  state.lastKeyTime = time;
  state.dropRelease = scanEnter;
  return scanEnter;
}

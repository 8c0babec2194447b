#include "ui/ScanEnterGuard.h"

#include <QKeyEvent>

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
  int burstLength = 0;
};

GuardState& State() {
  static GuardState state;
  return state;
}

bool IsPlainEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Shift and the like come with the characters of a scan and decide nothing by themselves.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

} // namespace

void ScanEnterGuard::Reset() { State() = GuardState(); }

int ScanEnterGuard::BurstLength() { return State().burstLength; }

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

bool ScanEnterGuard::Drops(const QEvent& event) {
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
  // A repeat counts like any key: the window system takes the same key pressed again within one
  // millisecond, as a scanner types "00", for a held key's repeat.
  const bool inBurst = time != 0 && state.lastKeyTime != 0 && time >= state.lastKeyTime &&
                       time - state.lastKeyTime <= kBurstKeyGap;
  state.burstLength = inBurst ? state.burstLength + 1 : (time != 0 ? 1 : 0);
  if (state.droppingScan) {
    const bool sameScan =
        time != 0 && time >= state.lastKeyTime && time - state.lastKeyTime <= kScanKeyGap;
    state.droppingScan = sameScan && !IsPlainEnter(key);
    if (sameScan) {
      state.lastKeyTime = time;
      state.dropRelease = IsPlainEnter(key);
      return true;
    }
  }
  // The first key press after the code decides.
  const bool scanEnter = state.armed && IsPlainEnter(key) && time != 0 && time >= state.armedAt &&
                         time - state.armedAt <= state.enterGap;
  state.armed = false;
  state.lastKeyTime = time;
  state.dropRelease = scanEnter;
  return scanEnter;
}

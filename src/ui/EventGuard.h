#pragma once

#include <QString>

#include <optional>
#include <utility>

// The guard of the work an event starts: a dialog's start, a command, a control's signal, a focus
// change, and the application's last line of defence for whatever escapes them. An error of any
// kind ends the work, and what happened is said once in German: an engine error and too little
// memory as the error guard says them (data/engine/ErrorGuard.h), anything else as an internal
// error of that action, after which the program goes on. The work's transactions have rolled back
// on the way out (Transaction).
namespace EventGuard {

// The text of the error being handled; only inside a catch.
QString MessageOfCurrentError();
// Shows text as the error guard shows its messages (held while an ErrorGuard::HeldErrors lives).
// While one such message is shown the windows below it still paint and tick: a text of theirs
// meanwhile goes to the diagnostic output instead of stacking up boxes.
void Show(const QString& text);

// Runs body; the text to show when it ended with an error, nothing when it succeeded. For callers
// that bring a window back first, so that the message belongs to a window that is there.
template <class Body> std::optional<QString> Collect(Body&& body) {
  try {
    std::forward<Body>(body)();
    return std::nullopt;
  } catch (...) {
    return MessageOfCurrentError();
  }
}

// Runs body; an error ends it with its message. True when it ended without one.
template <class Body> bool Run(Body&& body) {
  const std::optional<QString> message = Collect(std::forward<Body>(body));
  if (message) Show(*message);
  return !message;
}

// A slot for a control's signal that runs work in the guard: no error leaves it into the control
// that emitted the signal.
template <class Work> auto Slot(Work work) {
  return [work = std::move(work)] { Run(work); };
}

} // namespace EventGuard

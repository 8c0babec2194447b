#pragma once

#include "data/engine/DbException.h"

#include <QString>

#include <new>

// The error guard of the table layer's writes and queries: an engine error is shown with the
// engine's description in the system message box (unless quiet), the operation counts as failed
// and the program goes on. Out of memory is reported the same way.
namespace ErrorGuard {

void ShowDbError(const DbException& error);
void ShowMemoryError();

// Runs body; true when it ended without an error.
template <class Body> bool Run(bool quiet, Body&& body) {
  try {
    body();
    return true;
  } catch (const DbException& error) {
    if (!quiet) ShowDbError(error);
  } catch (const std::bad_alloc&) {
    if (!quiet) ShowMemoryError();
  }
  return false;
}

// While one exists, the errors the guard would show are held back instead, so that no message
// waits while a write transaction is open: its owner rolls back first, then shows the first
// error (ShowFirst). Holders nest; the newest one holds, and an inner one hands its error on to
// the holder around it instead of showing it. An error still held when the holder goes is shown
// (or handed on) then.
class HeldErrors {
public:
  HeldErrors();
  ~HeldErrors();
  HeldErrors(const HeldErrors&) = delete;
  HeldErrors& operator=(const HeldErrors&) = delete;

  bool IsEmpty() const { return !m_bHeld; }
  // Shows the first error held, once; nothing when none was.
  void ShowFirst();
  // Keeps text unless an error is held already (the guard calls it).
  void Hold(const QString& text);

private:
  HeldErrors* m_previous;
  bool m_bHeld = false;
  QString m_first;
};

} // namespace ErrorGuard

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

// While one lives, the guard's messages are held back instead of shown: a write transaction opened
// after it can end (roll back) before any message stands. The outermost holder shows them with
// ShowNow or when it ends.
class HeldMessages {
public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
  void ShowNow();
};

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

} // namespace ErrorGuard

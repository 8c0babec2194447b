#pragma once

#include "data/engine/DbException.h"

#include <new>

// The error guard of the table layer's writes and queries: an engine error is shown with the
// engine's description in the system message box (unless quiet), the operation counts as failed
// and the program goes on. Out of memory is reported the same way.
namespace ErrorGuard {

// The text shown for an engine error: for the errors an operator can cause (a duplicate value, a
// relation refusing the change, a locked, read-only or full database, a text too long) a German
// sentence saying what happened and what to do, with the engine's text behind it for support;
// any other error with the engine's text alone.
QString OperatorMessage(const DbException& error);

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

} // namespace ErrorGuard

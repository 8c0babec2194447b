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

// While a Hold exists, the guard keeps the first error instead of showing it, so that no message
// waits while a write transaction is open; Show presents it once the transaction has ended.
// Holds nest: the innermost one keeps the errors.
class Hold {
public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  bool Failed() const { return m_failed; }
  // Keeps description unless an earlier error is kept.
  void Keep(const QString& description);
  // Shows the kept error, if any, in the system message box.
  void Show() const;

private:
  Hold* m_outer;
  QString m_description;
  bool m_failed = false;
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

#pragma once

#include "data/engine/DbException.h"

#include <QString>

#include <functional>
#include <new>
#include <optional>
#include <utility>

// The error guard of the table layer's writes and queries: an engine error is shown with the
// engine's description in the system message box (unless quiet), the operation counts as failed
// and the program goes on. Out of memory is reported the same way.
namespace ErrorGuard {

// The text shown for an engine error: a German sentence by its kind, saying what happened and
// what to do, with the engine's text behind it for support; never the engine's text alone. The
// errors an operator can cause or meet (a duplicate value, a relation or another rule refusing
// the change, a locked, read-only (also a file system mounted read-only), full, unreachable,
// unreadable or damaged database, one that lacks a table or column (damaged or cut short), too
// little memory, a text too long, an action the engine broke off, a row deleted elsewhere, no
// current row, a position or bookmark no longer in a record set, a closed database, changes the
// engine undid) each have their sentence (for damage, what the close and the next start do about
// it); this layer's own errors (a row deleted elsewhere, no current row, a position or bookmark
// no longer in a record set, a closed database, changes undid for a cause not known) the sentence
// alone, as their English says nothing more. The program's own faults (a statement the engine
// refuses, a call this layer refuses) read as an internal error, or where the caller gives one,
// as its German sentence saying what failed (so does a rule that refused a value without naming
// it). This layer's errors whose text is a German sentence already (another
// program's database, an unusable lock file, a table without a key left for a new row, values a
// table's rules refuse, a write refused once writes were stopped, and those without a code) keep
// it as it stands.
QString OperatorMessage(const DbException& error, const QString& whatFailed = QString());
// The text for an engine error met while opening or reading another database than the library (a
// source of layouts or media): an error of that file itself (damage, a missing table or column,
// a file that cannot be opened) reads as whatFailed, with the engine's text behind it, since the
// guard's sentences of such errors speak of the library; any other as OperatorMessage.
QString OtherDatabaseMessage(const DbException& error, const QString& whatFailed);

QString MemoryMessage();

// What the guard asks about an engine error first: whether it came from damaged data that the
// program derives from the tables and rebuilds (the title index), in which case the repair has
// been set going and the text to show comes back; nothing otherwise. Installed while the
// program's database is open; none by default.
using DerivedDataRepair = std::function<std::optional<QString>(const DbException&)>;
void InstallDerivedDataRepair(DerivedDataRepair repair);
// The text the guard shows for error: the repair's when it answers, else OperatorMessage.
QString GuardedMessage(const DbException& error, const QString& whatFailed = QString());
// Shows text in the system message box, or holds it while a HeldErrors lives.
void ShowMessage(const QString& text);
void ShowDbError(const DbException& error, const QString& whatFailed = QString());
void ShowMemoryError();

// Runs body; the text to show when it ended with an error (OperatorMessage), nothing when it
// succeeded. For callers that must show it later, when no write transaction is open any more.
template <class Body>
std::optional<QString> Collect(Body&& body, const QString& whatFailed = QString()) {
  try {
    body();
    return std::nullopt;
  } catch (const DbException& error) {
    return GuardedMessage(error, whatFailed);
  } catch (const std::bad_alloc&) {
    return MemoryMessage();
  }
}

// Runs body; true when it ended without an error.
template <class Body> bool Run(bool quiet, Body&& body) {
  const std::optional<QString> message = Collect(std::forward<Body>(body));
  if (message && !quiet) ShowMessage(*message);
  return !message;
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
  // Takes the error held away: the owner reports it itself, nothing is shown or handed on.
  std::optional<QString> Take();
  // Keeps text unless an error is held already (the guard calls it).
  void Hold(const QString& text);

private:
  HeldErrors* m_previous;
  bool m_bHeld = false;
  QString m_first;
};

// Runs write, a table write that shows its own errors (a guarded write); true when it reported
// none. Its error is shown, or handed on to the holder around it, as the guard does.
template <class Write> bool Succeeded(Write&& write) {
  HeldErrors held;
  write();
  return held.IsEmpty();
}

} // namespace ErrorGuard

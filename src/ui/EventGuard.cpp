/*
 * Turns the error being handled into one German message and shows it. MessageOfCurrentError
 * rethrows the current exception to sort it by type. Show puts up at most one such box at a time
 * and sends any text raised meanwhile to the diagnostic output.
 */
#include "ui/EventGuard.h"

#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"

#include <QScopedValueRollback>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace {

QString InternalErrorOfAction(const QString& detail) {
  QString text = u"Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde abgebrochen. "
                 u"TAVIK läuft weiter. Bitte prüfen Sie, ob die Aktion ausgeführt wurde, und "
                 u"versuchen Sie es gegebenenfalls noch einmal."_s;
  if (!detail.isEmpty()) text += u"\n\n(Fehlermeldung: "_s + detail + u')';
  return text;
}

bool& ShowingMessage() {
  static bool showing = false;
  return showing;
}

} // namespace

QString EventGuard::MessageOfCurrentError() {
  try {
    // Rethrows the exception being handled so the catches below can sort it; bad_alloc derives
    // from std::exception, so its catch must come first.
    throw;
  } catch (const DbException& error) {
    return ErrorGuard::GuardedMessage(error);
  } catch (const std::bad_alloc&) {
    return ErrorGuard::MemoryMessage();
  } catch (const std::exception& error) {
    return InternalErrorOfAction(QString::fromUtf8(error.what()));
  } catch (...) {
    return InternalErrorOfAction(QString());
  }
}

void EventGuard::Show(const QString& text) {
  bool& showing = ShowingMessage();
  if (showing) {
    qCritical("%s", qUtf8Printable(text));
    return;
  }
  // The flag drops back to false even when showing throws.
  const QScopedValueRollback<bool> whileShown(showing, true);
  ErrorGuard::ShowMessage(text);
}

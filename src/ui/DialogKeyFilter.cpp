#include "ui/DialogKeyFilter.h"

#include "data/engine/BusyWait.h"
#include "ui/EntryEdit.h"
#include "ui/KeyKinds.h"
#include "ui/ScanEnterGuard.h"
#include "ui/ScanReader.h"
#include "ui/VMDialog.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QWidget>

namespace {

void SelectWalkedIntoText(QObject* watched, const QFocusEvent& focus) {
  auto* plain = qobject_cast<QPlainTextEdit*>(watched);
  auto* dialog = plain != nullptr ? qobject_cast<VMDialog*>(plain->window()) : nullptr;
  // A dialog shown again (after its help) only tells its old focus field so, without moving the
  // focus: what the operator typed there stays unselected.
  if (dialog == nullptr || !plain->hasFocus()) return;
  switch (focus.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::MouseFocusReason:
      // Where Enter makes a new line, one Enter must not replace a selected text: the caret goes
      // behind the text (a click then puts it where it points).
      if (dialog->EnterMakesNewLine(plain)) {
        EntryEdit::PutCaretAtEnd(plain);
      } else if (focus.reason() != Qt::MouseFocusReason) {
        EntryEdit::SelectAll(plain);
      }
      return;
    default:
      return;
  }
}

// Leaving a multi-line edit leaves no text of it marked, as leaving a one-line edit does (but for
// a window or a context menu taking the keyboard for a moment).
void DeselectLeftText(QObject* watched, const QFocusEvent& focus) {
  auto* plain = qobject_cast<QPlainTextEdit*>(watched);
  if (plain == nullptr || plain->isReadOnly() ||
      qobject_cast<VMDialog*>(plain->window()) == nullptr ||
      focus.reason() == Qt::ActiveWindowFocusReason || focus.reason() == Qt::PopupFocusReason)
    return;
  QTextCursor cursor = plain->textCursor();
  if (!cursor.hasSelection()) return;
  cursor.clearSelection();
  plain->setTextCursor(cursor);
}

} // namespace

DialogKeyFilter::DialogKeyFilter(QObject* parent)
    : QObject(parent), m_reader(new ScanReader(this)) {}

void DialogKeyFilter::InstallOnce() {
  static QPointer<DialogKeyFilter> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || installed != nullptr) {
    return;
  }
  // Parented to the application, so it goes with it and a later application gets a new one.
  installed = new DialogKeyFilter(app);
  app->installEventFilter(installed);
}

bool DialogKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // While a wait for another workstation's write lets the windows paint, keys reach only its
  // window, as typed: no scan is read and no dialog key runs inside the wait.
  if (BusyWait::Pumping()) return false;
  // Keys held until a burst is decided, or a scan waiting for a box, come back here later.
  KeyKinds::ScanVerdict verdict = KeyKinds::ScanVerdict::Unread;
  if (m_reader->Take(watched, event, verdict)) return true;
  // The scanner's Enter after a prompt that ended by itself reaches no window at all.
  if (ScanEnterGuard::Drops(*event, verdict)) {
    return true;
  }
  if (event->type() == QEvent::FocusIn) {
    SelectWalkedIntoText(watched, static_cast<const QFocusEvent&>(*event));
    return false;
  }
  if (event->type() == QEvent::FocusOut) {
    DeselectLeftText(watched, static_cast<const QFocusEvent&>(*event));
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
    return false;
  }
  auto* receiver = static_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  // A context menu opened in a dialog (a field's) is a window of its own.
  if (auto* menu = qobject_cast<QMenu*>(receiver->window()); menu && menu->parentWidget()) {
    auto* owner = qobject_cast<VMDialog*>(menu->parentWidget()->window());
    return owner != nullptr && owner->PassMenuKeyToCodeField(key, menu);
  }
  auto* dialog = qobject_cast<VMDialog*>(receiver->window());
  return dialog != nullptr && dialog->PreTranslateMessage(key, receiver);
}

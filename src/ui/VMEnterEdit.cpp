/*
 * Enter in the field posts the dialog's OK command and still passes the key on, so the field takes
 * the key first; the guarded pointer drops the command if the dialog is gone.
 */
#include "ui/VMEnterEdit.h"

#include "data/engine/QueuedCall.h"
#include "platform/Platform.h"
#include "ui/VMDialog.h"

#include <QKeyEvent>
#include <QPointer>

VMEnterEdit::VMEnterEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void VMEnterEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* dialog = qobject_cast<VMDialog*>(window())) {
      QueuedCall::Post(dialog, [target = QPointer<VMDialog>(dialog)] {
        if (target) target->Command(IDOK);
      });
    }
  }
  QPlainTextEdit::keyPressEvent(event);
}

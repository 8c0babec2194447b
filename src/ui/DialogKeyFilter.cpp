#include "ui/DialogKeyFilter.h"

#include "ui/ScanEnterGuard.h"
#include "ui/VMDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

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
  // The scanner's Enter after a prompt that ended by itself reaches no window at all.
  if (ScanEnterGuard::Drops(*event)) {
    return true;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
    return false;
  }
  auto* receiver = static_cast<QWidget*>(watched);
  auto* dialog = qobject_cast<VMDialog*>(receiver->window());
  return dialog != nullptr && dialog->PreTranslateMessage(static_cast<QKeyEvent*>(event), receiver);
}

#include "support/gui/OwnLoop.h"

#include <QDialog>
#include <QTimer>

namespace {

// Rounds of the loop after the dialog's end: far more than a loop that ends needs.
constexpr int kRoundsAfterTheEnd = 100;

} // namespace

bool RunsItsLoopToTheEnd(QDialog& dialog) {
  bool ended = false;
  bool ranOn = false;
  int rounds = 0;
  const QMetaObject::Connection end =
      QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
  QTimer counter;
  counter.setInterval(0);
  QObject::connect(&counter, &QTimer::timeout, [&] {
    if (!ended || ++rounds < kRoundsAfterTheEnd) return;
    counter.stop();
    ranOn = true;
    // Shown, the dialog's end hides it, which ends any loop.
    dialog.show();
    dialog.done(QDialog::Rejected);
  });
  counter.start();
  dialog.exec();
  QObject::disconnect(end);
  return ended && !ranOn;
}

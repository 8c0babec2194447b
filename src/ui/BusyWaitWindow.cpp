#include "ui/BusyWaitWindow.h"

#include "ui/VMBusyWaitDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Keeps the focus changes of the window's coming and going from the windows below it.
class FocusChangesKept : public QObject {
public:
  explicit FocusChangesKept(QWidget* window) : m_window(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::FocusAboutToChange)
      return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() != m_window;
  }

private:
  QPointer<QWidget> m_window;
};

struct StandingWindow {
  QPointer<VMBusyWaitDlg> window;
  // The window that had the keyboard, which gets it back.
  QPointer<QWidget> below;
  std::unique_ptr<FocusChangesKept> focusKept;
};

StandingWindow& Standing() {
  static StandingWindow standing;
  return standing;
}

void Open() {
  StandingWindow& standing = Standing();
  auto* window = new VMBusyWaitDlg(nullptr);
  standing.window = window;
  standing.below = QApplication::activeWindow();
  standing.focusKept = std::make_unique<FocusChangesKept>(window);
  QCoreApplication::instance()->installEventFilter(standing.focusKept.get());
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  // Without a window manager (the terminal mode) nothing else hands it the keyboard.
  window->activateWindow();
}

bool Pump(int secondsLeft) {
  VMBusyWaitDlg* window = Standing().window;
  if (window == nullptr) return true;
  window->SetSecondsLeft(secondsLeft);
  // Timers fire and sockets are read after the wait; posted events go, the program's queued calls
  // among them posting themselves again.
  QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers |
                                  QEventLoop::ExcludeSocketNotifiers);
  return !window->Stopped();
}

void Close() {
  StandingWindow& standing = Standing();
  delete standing.window.data();
  // The window that had the keyboard has it back at once, for a message that follows (the busy
  // message), as if it had never lost it: its field learns of neither change. Without a window
  // manager (the terminal mode) nothing else would hand it back.
  QWidget* below = standing.below;
  if (below != nullptr && below->isVisible() && !below->isMinimized()) {
    QApplication::setActiveWindow(below);
    below->activateWindow();
  }
  if (standing.focusKept) QCoreApplication::instance()->removeEventFilter(standing.focusKept.get());
  standing.focusKept.reset();
}

} // namespace

namespace BusyWaitWindow {

BusyWait::WindowHooks Hooks() { return {.open = &Open, .pump = &Pump, .close = &Close}; }

} // namespace BusyWaitWindow

#include "ui/DialogScroller.h"

#include "ui/VMDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace {

constexpr const char* kSurfaceName = "dialogSurface";
constexpr const char* kAreaName = "dialogScrollArea";

// The dialog's client area at its full size, painted as the dialog paints itself.
class DialogSurface : public QWidget {
public:
  explicit DialogSurface(VMDialog& dialog) : QWidget(nullptr), m_dialog(dialog) {
    setObjectName(QString::fromLatin1(kSurfaceName));
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    m_dialog.PaintClient(painter);
  }
  // A click on what the dialog paints (a mark set into the location picture) goes to the dialog,
  // at the place it has on the dialog's full client area.
  void mousePressEvent(QMouseEvent* event) override {
    QMouseEvent forwarded(event->type(), event->position(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(),
                          event->pointingDevice());
    QCoreApplication::sendEvent(&m_dialog, &forwarded);
  }

private:
  VMDialog& m_dialog;
};

QScrollArea* AreaOf(VMDialog& dialog) {
  return dialog.findChild<QScrollArea*>(QString::fromLatin1(kAreaName), Qt::FindDirectChildrenOnly);
}

// The frame a window manager drew around a window shown so far; none where it draws none.
QMargins FrameOfShownWindows() {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  for (const QWindow* window : windows) {
    if (!window->isVisible()) continue;
    const QMargins frame = window->frameMargins();
    if (!frame.isNull()) return frame;
  }
  return {};
}

// Centres the window's client area on centre, then moves it into room, the room of the client
// area with the frame left out, as far as it fits, its top left corner first.
void KeepInside(QWidget& window, const QPoint& centre, const QRect& room) {
  QRect client = window.geometry();
  client.moveCenter(centre);
  client.moveLeft(std::min(client.left(), room.right() + 1 - client.width()));
  client.moveTop(std::min(client.top(), room.bottom() + 1 - client.height()));
  client.moveLeft(std::max(client.left(), room.left()));
  client.moveTop(std::max(client.top(), room.top()));
  if (client != window.geometry()) window.setGeometry(client);
}

// Moves the dialog's controls onto a surface of the dialog's size in a scroll area.
QScrollArea* WrapInScrollArea(VMDialog& dialog) {
  // A control that moves loses the focus; a dialog wrapped once it is shown gives it back.
  const QPointer<QWidget> focused = dialog.focusWidget();
  auto* surface = new DialogSurface(dialog);
  surface->setFixedSize(dialog.size());
  // The controls move in their creation order, so the tab order stays.
  const QObjectList children = dialog.children();
  for (QObject* child : children) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control->isWindow()) continue;
    const bool hidden = control->isHidden();
    const QRect place = control->geometry();
    control->setParent(surface);
    control->setGeometry(place);
    control->setVisible(!hidden);
  }
  auto* area = new QScrollArea(&dialog);
  area->setObjectName(QString::fromLatin1(kAreaName));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(surface);
  area->show();
  if (focused != nullptr) focused->setFocus(Qt::OtherFocusReason);
  return area;
}

// Fits the dialog into its screen's available area less frame: wraps it when it does not fit and
// sizes a wrapped one to its content or the room. With place, keeps it inside the room about its
// centre. True when the dialog is wrapped.
bool FitIntoRoom(VMDialog& dialog, const QMargins& frame, bool place) {
  const QScreen* screen =
      dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  const QRect room = screen->availableGeometry().marginsRemoved(frame);
  const QPoint centre = dialog.geometry().center();
  QScrollArea* area = AreaOf(dialog);
  if (area == nullptr) {
    if (dialog.width() > room.width() || dialog.height() > room.height())
      area = WrapInScrollArea(dialog);
  }
  if (area != nullptr) {
    // Where one side is cut, the other grows by its scroll bar as far as the room allows, so
    // that it needs none of its own.
    const QSize full = area->widget()->size();
    const int verticalBar = area->verticalScrollBar()->sizeHint().width();
    const int horizontalBar = area->horizontalScrollBar()->sizeHint().height();
    QSize fitted = full.boundedTo(room.size());
    if (full.height() > room.height())
      fitted.setWidth(std::min(full.width() + verticalBar, room.width()));
    if (full.width() > room.width())
      fitted.setHeight(std::min(full.height() + horizontalBar, room.height()));
    dialog.setFixedSize(fitted);
    area->setGeometry(0, 0, fitted.width(), fitted.height());
  }
  if (place) KeepInside(dialog, centre, room);
  return area != nullptr;
}

// Fits a shown dialog again whenever its window's frame differs from the one it was last fitted
// for: a window manager draws the frame once the window is mapped, before it is first exposed.
class FrameFollower : public QObject {
public:
  FrameFollower(VMDialog& dialog, const QMargins& fittedFor)
      : QObject(&dialog), m_dialog(dialog), m_fittedFor(fittedFor) {
    dialog.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_dialog) {
      // The window exists once the dialog is shown.
      QWindow* window = m_dialog.windowHandle();
      if (event->type() == QEvent::Show && window != nullptr && window != m_window) {
        if (m_window != nullptr) m_window->removeEventFilter(this);
        m_window = window;
        window->installEventFilter(this);
      }
      return false;
    }
    if ((event->type() == QEvent::Expose || event->type() == QEvent::Move) && watched == m_window &&
        m_window->isExposed()) {
      const QMargins frame = m_window->frameMargins();
      if (frame != m_fittedFor) {
        m_fittedFor = frame;
        FitIntoRoom(m_dialog, frame, true);
      }
    }
    return false;
  }

private:
  VMDialog& m_dialog;
  QMargins m_fittedFor;
  QPointer<QWindow> m_window;
};

} // namespace

bool DialogScroller::FitIntoScreen(VMDialog& dialog) {
  const QMargins frame = FrameOfShownWindows();
  new FrameFollower(dialog, frame);
  // Where the dialog placed itself (Qt places the others when they are shown, inside the screen).
  return FitIntoRoom(dialog, frame, dialog.testAttribute(Qt::WA_Moved));
}

QWidget* DialogScroller::Surface(VMDialog& dialog) {
  auto* surface = dialog.findChild<QWidget*>(QString::fromLatin1(kSurfaceName));
  return surface != nullptr ? surface : &dialog;
}

void DialogScroller::EnsureVisible(VMDialog& dialog, QWidget* control) {
  QScrollArea* area = AreaOf(dialog);
  if (area == nullptr || control == nullptr) return;
  // The whole control with a little room around it, not only its text cursor.
  const QRect place(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
  constexpr int kMargin = 10;
  area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kMargin,
                      place.height() / 2 + kMargin);
}

#include "ui/DialogScroller.h"

#include "ui/VMDialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr const char* kSurfaceName = "dialogSurface";
constexpr const char* kAreaName = "dialogScrollArea";

// The dialog's client area at its full size: the panels painted as the dialog paints them.
class DialogSurface : public QWidget {
public:
  explicit DialogSurface(VMDialog& dialog) : QWidget(nullptr), m_dialog(dialog) {
    setObjectName(QString::fromLatin1(kSurfaceName));
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    m_dialog.PaintPanels(painter, QString());
  }

private:
  VMDialog& m_dialog;
};

// Centres the window's client area on centre, then moves it into room as far as it fits, its top
// left corner first. A frame, where a window manager draws one, lies around it.
void KeepInside(QWidget& window, const QPoint& centre, const QRect& room) {
  QRect client = window.geometry();
  client.moveCenter(centre);
  client.moveLeft(std::min(client.left(), room.right() + 1 - client.width()));
  client.moveTop(std::min(client.top(), room.bottom() + 1 - client.height()));
  client.moveLeft(std::max(client.left(), room.left()));
  client.moveTop(std::max(client.top(), room.top()));
  window.setGeometry(client);
}

} // namespace

bool DialogScroller::FitIntoScreen(VMDialog& dialog) {
  const QScreen* screen =
      dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  const QSize room = screen->availableGeometry().size();
  const QSize full = dialog.size();
  if (full.width() <= room.width() && full.height() <= room.height()) return false;

  auto* surface = new DialogSurface(dialog);
  surface->setFixedSize(full);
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
  // Where one side is cut, the other grows by its scroll bar as far as the room allows, so that
  // it needs none of its own.
  const int verticalBar = area->verticalScrollBar()->sizeHint().width();
  const int horizontalBar = area->horizontalScrollBar()->sizeHint().height();
  QSize fitted = full.boundedTo(room);
  if (full.height() > room.height())
    fitted.setWidth(std::min(full.width() + verticalBar, room.width()));
  if (full.width() > room.width())
    fitted.setHeight(std::min(full.height() + horizontalBar, room.height()));
  // Where the dialog placed itself (Qt places the others when they are shown, inside the screen).
  const bool placed = dialog.testAttribute(Qt::WA_Moved);
  const QPoint centre = dialog.geometry().center();
  dialog.setFixedSize(fitted);
  area->setGeometry(0, 0, fitted.width(), fitted.height());
  area->show();
  if (placed) KeepInside(dialog, centre, screen->availableGeometry());
  return true;
}

QWidget* DialogScroller::Surface(VMDialog& dialog) {
  auto* surface = dialog.findChild<QWidget*>(QString::fromLatin1(kSurfaceName));
  return surface != nullptr ? surface : &dialog;
}

void DialogScroller::EnsureVisible(VMDialog& dialog, QWidget* control) {
  auto* area = dialog.findChild<QScrollArea*>(QString::fromLatin1(kAreaName));
  if (area == nullptr || control == nullptr) return;
  // The whole control with a little room around it, not only its text cursor.
  const QRect place(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
  constexpr int kMargin = 10;
  area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kMargin,
                      place.height() / 2 + kMargin);
}

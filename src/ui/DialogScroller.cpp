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
  dialog.setFixedSize(fitted);
  area->setGeometry(0, 0, fitted.width(), fitted.height());
  area->show();
  return true;
}

QWidget* DialogScroller::Surface(VMDialog& dialog) {
  auto* surface = dialog.findChild<QWidget*>(QString::fromLatin1(kSurfaceName));
  return surface != nullptr ? surface : &dialog;
}

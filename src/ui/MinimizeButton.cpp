/*
 * Draws both pictures of the minimize button with one routine, in which the pressed flag swaps the
 * edge colours and shifts the bar, and paintEvent draws a freshly built picture for the current
 * state on each paint; no picture is kept between paints.
 */
#include "ui/MinimizeButton.h"

#include <QPainter>

namespace {

// A raised (or, pressed, sunken) grey key with a short bar near its bottom edge.
QPixmap DrawPicture(bool pressed) {
  QPixmap picture(16, 14);
  picture.fill(QColor(192, 192, 192));
  QPainter painter(&picture);
  // When pressed, the light top-left and dark bottom-right edges swap places, which turns the
  // raised key into a sunken one.
  const QColor light = pressed ? QColor(64, 64, 64) : QColor(255, 255, 255);
  const QColor dark = pressed ? QColor(255, 255, 255) : QColor(64, 64, 64);
  painter.fillRect(0, 0, 16, 1, light);
  painter.fillRect(0, 0, 1, 14, light);
  painter.fillRect(0, 13, 16, 1, dark);
  painter.fillRect(15, 0, 1, 14, dark);
  const int shift = pressed ? 1 : 0;
  painter.fillRect(4 + shift, 9 + shift, 7, 2, Qt::black);
  return picture;
}

} // namespace

MinimizeButton::MinimizeButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(16, 14);
}

QPixmap MinimizeButton::NormalPicture() { return DrawPicture(false); }

QPixmap MinimizeButton::PressedPicture() { return DrawPicture(true); }

void MinimizeButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, isDown() ? PressedPicture() : NormalPicture());
}

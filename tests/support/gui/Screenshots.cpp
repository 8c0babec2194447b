/*
 * Supplies the folder test pictures go to and a picture of the whole screen with one window drawn
 * at its place. The picture is built in memory from the window's own grab, not read from the
 * screen.
 */
#include "support/gui/Screenshots.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QString ScreenshotFolder() {
  const QString folder = qEnvironmentVariableIsSet("TAVIK_SCREENSHOT_DIR")
                             ? qEnvironmentVariable("TAVIK_SCREENSHOT_DIR")
                             : QDir::temp().filePath(QStringLiteral("tavik-screenshots"));
  QDir().mkpath(folder);
  return folder;
}

QImage ScreenPicture(QWidget& window) {
  const QRect screen = window.screen()->geometry();
  QImage picture(screen.size(), QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  QPainter painter(&picture);
  // The offset from the screen's corner makes a screen that does not start at (0, 0) still map
  // onto the picture.
  painter.drawPixmap(window.geometry().topLeft() - screen.topLeft(), window.grab());
  return picture;
}

#include "support/gui/Screenshots.h"

#include <QDir>

QString ScreenshotFolder() {
  const QString folder = qEnvironmentVariableIsSet("TAVIK_SCREENSHOT_DIR")
                             ? qEnvironmentVariable("TAVIK_SCREENSHOT_DIR")
                             : QDir::temp().filePath(QStringLiteral("tavik-screenshots"));
  QDir().mkpath(folder);
  return folder;
}

#include "ui/DialogFonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QPair>

namespace DialogFonts {

QFont WithCellHeight(const QString& family, int cellHeight) {
  // Only the found pixel sizes are kept: fonts must not outlive the application object.
  static QHash<QPair<QString, int>, int> pixelSizes;
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  const auto key = qMakePair(family, cellHeight);
  if (auto it = pixelSizes.constFind(key); it != pixelSizes.constEnd()) {
    font.setPixelSize(*it);
    return font;
  }
  int size = cellHeight;
  font.setPixelSize(size);
  while (size > 1 && QFontMetrics(font).height() > cellHeight) {
    font.setPixelSize(--size);
  }
  pixelSizes.insert(key, size);
  return font;
}

QFont ControlFont() { return WithCellHeight(QStringLiteral("Arial"), 13); }

} // namespace DialogFonts

/*
 * Fills the open area around a start point row by row, keeping a stack of seeds. Each popped seed
 * is widened left and right over open pixels, that run is painted, and each open run directly
 * above and below it gets one new seed. Pixels already in the fill colour count as closed, so no
 * run is painted twice and the loop ends.
 */
#include "catalogue/FloodFill.h"

#include <QImage>

#include <vector>

FloodFill::FloodFill(const QColor& fill, const QColor& border)
    : m_fill(fill.rgb()), m_border(border.rgb()) {}

int FloodFill::Fill(QImage& image, const QPoint& start) const {
  if (!image.valid(start) || m_fill == m_border) return 0;
  // Filling works on 32-bit pixels; an indexed image without the fill colour would lose it.
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  const auto isOpen = [&](int x, int y) {
    // Alpha is forced opaque on both sides, so only the colour decides.
    const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
    return pixel != (m_border | 0xFF000000u) && pixel != (m_fill | 0xFF000000u);
  };
  if (!isOpen(start.x(), start.y())) return 0;

  int filled = 0;
  std::vector<QPoint> seeds{start};
  while (!seeds.empty()) {
    const QPoint seed = seeds.back();
    seeds.pop_back();
    const int y = seed.y();
    if (!isOpen(seed.x(), y)) continue;
    int left = seed.x();
    while (left > 0 && isOpen(left - 1, y))
      --left;
    int right = seed.x();
    while (right + 1 < image.width() && isOpen(right + 1, y))
      ++right;
    for (int x = left; x <= right; ++x)
      image.setPixel(x, y, m_fill);
    // A run from x=3 to x=7, for example, adds 5.
    filled += right - left + 1;
    // One seed per open run in the rows above and below.
    for (const int row : {y - 1, y + 1}) {
      if (row < 0 || row >= image.height()) continue;
      bool inRun = false;
      for (int x = left; x <= right; ++x) {
        const bool open = isOpen(x, row);
        if (open && !inRun) seeds.emplace_back(x, row);
        inRun = open;
      }
    }
  }
  return filled;
}

#pragma once

#include <QColor>
#include <QPoint>

class QImage;

// Fills the area around a point up to a border colour, as the location picture lights up the area
// of a mark: every pixel reachable from the start through pixels that are not the border colour
// (four neighbours) takes the fill colour. A start on the border, or outside the image, fills
// nothing. Scanline algorithm with an explicit stack, so large areas need no deep recursion.
class FloodFill {
public:
  FloodFill(const QColor& fill, const QColor& border);

  // Fills in image (any format QImage can write pixels in); returns the number of pixels filled.
  int Fill(QImage& image, const QPoint& start) const;

private:
  QRgb m_fill;
  QRgb m_border;
};

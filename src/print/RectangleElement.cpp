/*
 * Draws a rectangle element as a thin frame. In the designer it uses its rounded preview corners
 * and is red while selected. On paper it uses its millimetre corners, shifted by the origin and
 * converted to printer pixels, and is always black.
 */
#include "print/RectangleElement.h"

#include "print/PrintSurface.h"
#include "print/TextBoxPainter.h"

#include <QPainter>

namespace {

// The rectangle with left and top at a and right and bottom (just outside) at b.
QRect FromCorners(QPoint a, QPoint b) {
  // normalized() lets corners given right-to-left or bottom-to-top still give a rectangle of
  // non-negative size.
  return QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()).normalized();
}

} // namespace

void RectangleElement::DrawInDesigner(PrintJob&, QPainter& painter, bool selected) {
  TextBoxPainter::Frame(painter, FromCorners(PreviewStart(), PreviewEnd()),
                        selected ? Red() : QColor(Qt::black));
}

int16_t RectangleElement::Print(PrintJob& job, PrintSurface& surface, double originX,
                                double originY) {
  const ElementValues& v = Values();
  TextBoxPainter::Frame(surface.Painter(),
                        FromCorners(PrinterPoint(job, originX + v.x1, originY + v.y1),
                                    PrinterPoint(job, originX + v.x2, originY + v.y2)),
                        Qt::black);
  return 1;
}

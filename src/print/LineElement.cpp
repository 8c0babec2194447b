/*
 * Draws a line element with a cosmetic pen: in the designer between its preview points, and on the
 * printer between its two points shifted by the given origin.
 */
#include "print/LineElement.h"

#include "print/PrintSurface.h"

#include <QPainter>

namespace {

void DrawThinLine(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
  painter.save();
  // A pen width of 0 is Qt's cosmetic pen, one device pixel wide however the painter is scaled.
  // Saving and restoring puts the caller's pen back.
  painter.setPen(QPen(colour, 0));
  painter.drawLine(from, to);
  painter.restore();
}

} // namespace

void LineElement::DrawInDesigner(PrintJob&, QPainter& painter, bool selected) {
  DrawThinLine(painter, PreviewStart(), PreviewEnd(), selected ? Red() : QColor(Qt::black));
}

int16_t LineElement::Print(PrintJob& job, PrintSurface& surface, double originX, double originY) {
  const ElementValues& v = Values();
  // The points are the element's millimetre coordinates plus the origin, mapped by PrinterPoint.
  DrawThinLine(surface.Painter(), PrinterPoint(job, originX + v.x1, originY + v.y1),
               PrinterPoint(job, originX + v.x2, originY + v.y2), Qt::black);
  return 1;
}

/*
 * Holds the two corner points of lines and rectangles. Apply converts both millimetre points into
 * preview coordinates for the designer, and IsInsidePrintableArea checks both against the card's
 * printable area. PrinterPoint converts a millimetre point to printer pixels when printing.
 */
#include "print/TwoPointElement.h"

#include "common/Conversions.h"
#include "print/PrintJob.h"

void TwoPointElement::Apply(PrintJob& job) {
  const LayoutGeometry& g = job.Geometry();
  const ElementValues& v = Values();
  // Unlike a text element, both points are absolute card positions, so the card origin is added to
  // each.
  m_previewX1 = g.CardScale * v.x1 + g.CardView.left;
  m_previewY1 = g.CardScale * v.y1 + g.CardView.top;
  m_previewX2 = g.CardScale * v.x2 + g.CardView.left;
  m_previewY2 = g.CardScale * v.y2 + g.CardView.top;
}

bool TwoPointElement::IsInsidePrintableArea(const PrintJob& job) const {
  const DoubleRect& printable = job.Geometry().CardPrintableView;
  return printable.Contains(m_previewX1, m_previewY1) &&
         printable.Contains(m_previewX2, m_previewY2);
}

QPoint TwoPointElement::PreviewStart() const {
  return {RoundToLong(m_previewX1), RoundToLong(m_previewY1)};
}

QPoint TwoPointElement::PreviewEnd() const {
  return {RoundToLong(m_previewX2), RoundToLong(m_previewY2)};
}

// No origin is added here; callers pass coordinates that already include it.
QPoint TwoPointElement::PrinterPoint(const PrintJob& job, double x, double y) {
  return {RoundToLong(x * job.PixelsPerMmX()), RoundToLong(y * job.PixelsPerMmY())};
}

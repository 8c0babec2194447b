#pragma once

#include "print/LayoutElement.h"

#include <QPoint>

// A line or rectangle: two points of the card, (X1, Y1) and (X2, Y2) in mm.
class TwoPointElement : public LayoutElement {
public:
  using LayoutElement::LayoutElement;
  void Apply(PrintJob& job) override;
  // Both points on the part of the card the printer reaches.
  bool IsInsidePrintableArea(const PrintJob& job) const override;

protected:
  // The points in the preview, rounded.
  QPoint PreviewStart() const;
  QPoint PreviewEnd() const;
  // A point x, y mm from the printable origin in printer pixels, rounded.
  static QPoint PrinterPoint(const PrintJob& job, double x, double y);

private:
  double m_previewX1 = 0.0;
  double m_previewY1 = 0.0;
  double m_previewX2 = 0.0;
  double m_previewY2 = 0.0;
};

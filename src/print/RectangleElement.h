#pragma once

#include "print/TwoPointElement.h"

// A frame with the corners (X1, Y1) and (X2, Y2), one pixel wide.
class RectangleElement : public TwoPointElement {
public:
  using TwoPointElement::TwoPointElement;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
  int16_t Print(PrintJob& job, PrintSurface& surface, double originX, double originY) override;
};

#pragma once

#include "print/TwoPointElement.h"

// A line from (X1, Y1) to (X2, Y2), black and thin.
class LineElement : public TwoPointElement {
public:
  using TwoPointElement::TwoPointElement;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
  int16_t Print(PrintJob& job, PrintSurface& surface, double originX, double originY) override;
};

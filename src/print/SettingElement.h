#pragma once

#include "print/LayoutElement.h"

// Paper, form margin, card or count: prints nothing, and its Apply puts its values into the
// job's layout geometry (the count is read from the stored layout by the print queue). In the
// designer the paper shows the sheet, the margin adds the form area and the card the grid.
class SettingElement : public LayoutElement {
public:
  using LayoutElement::LayoutElement;
  void Apply(PrintJob& job) override;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
};

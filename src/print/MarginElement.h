#pragma once

#include "print/SettingElement.h"

// The form margins: left, top, right, bottom in mm. The designer shows the sheet with the area
// inside the margins framed red.
class MarginElement : public SettingElement {
public:
  using SettingElement::SettingElement;
  void Apply(PrintJob& job) override;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
};

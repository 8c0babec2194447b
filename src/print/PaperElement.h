#pragma once

#include "print/SettingElement.h"

// The paper: X1 its width, Y1 its height in mm. The designer shows the sheet.
class PaperElement : public SettingElement {
public:
  using SettingElement::SettingElement;
  void Apply(PrintJob& job) override;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
};

#pragma once

#include "print/SettingElement.h"

// The card: width, height and the gaps between cards in mm. The designer shows the sheet with
// its grid of cards.
class CardElement : public SettingElement {
public:
  using SettingElement::SettingElement;
  void Apply(PrintJob& job) override;
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
};

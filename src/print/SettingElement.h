#pragma once

#include "print/LayoutElement.h"

#include "print/DoubleRect.h"

#include <QRect>

class LayoutGeometry;

// Paper, form margin, card or count: the settings every layout holds once. They print nothing;
// applied, they put their values into the job's layout geometry.
class SettingElement : public LayoutElement {
public:
  using LayoutElement::LayoutElement;

protected:
  // The sheet in the designer: grey where the printer cannot print, white where it can, framed
  // black; with withFormArea the area inside the form margins framed red beneath.
  static void DrawSheet(const LayoutGeometry& geometry, QPainter& painter, bool withFormArea);
  // A preview rectangle, rounded.
  static QRect PreviewRect(const DoubleRect& rect) { return rect.ToRect(false).ToQRect(); }
};

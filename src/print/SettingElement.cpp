#include "print/SettingElement.h"

#include "print/PrintJob.h"
#include "print/TextBoxPainter.h"

#include <QPainter>

namespace {

QRect SettingPreviewRect(const DoubleRect& rect) { return rect.ToRect(false).ToQRect(); }

} // namespace

void SettingElement::Apply(PrintJob& job) {
  const ElementValues& v = Values();
  LayoutGeometry& geometry = job.Geometry();
  switch (Kind()) {
    case kPaperElement:
      geometry.ApplyPaper(v.x1, v.y1);
      break;
    case kMarginElement:
      geometry.ApplyMargins(v.x1, v.y1, v.x2, v.y2);
      break;
    case kCardElement:
      geometry.ApplyCard(v.x1, v.y1, v.x2, v.y2);
      break;
    default:
      break;
  }
}

void SettingElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool) {
  if (Kind() == kCountElement) return;
  const LayoutGeometry& g = job.Geometry();
  painter.fillRect(SettingPreviewRect(g.PaperView), Grey());
  painter.fillRect(SettingPreviewRect(g.PrintableView), Qt::white);
  if (Kind() != kPaperElement)
    TextBoxPainter::Frame(painter, SettingPreviewRect(g.FormView), Red());
  TextBoxPainter::Frame(painter, SettingPreviewRect(g.PaperView), Qt::black);
  if (Kind() != kCardElement) return;
  for (int c = 0; c < g.Columns; ++c) {
    for (int r = 0; r < g.Rows; ++r) {
      const double left = g.FormView.left + c * g.PaperScale * (g.CardWidth + g.GapX);
      const double top = g.FormView.top + r * g.PaperScale * (g.CardHeight + g.GapY);
      const DoubleRect cell(left, top, left + g.PaperScale * g.CardWidth,
                            top + g.PaperScale * g.CardHeight);
      TextBoxPainter::Frame(painter, SettingPreviewRect(cell), Qt::black);
    }
  }
}

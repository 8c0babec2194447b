/*
 * A card settings element: applying it hands its four coordinates to the job geometry, and in the
 * designer it draws the sheet and frames every cell of the column-by-row card grid.
 */
#include "print/CardElement.h"

#include "print/PrintJob.h"
#include "print/TextBoxPainter.h"

void CardElement::Apply(PrintJob& job) {
  const ElementValues& v = Values();
  job.Geometry().ApplyCard(v.x1, v.y1, v.x2, v.y2);
}

void CardElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool) {
  const LayoutGeometry& g = job.Geometry();
  DrawSheet(g, painter, true);
  for (int c = 0; c < g.Columns; ++c) {
    for (int r = 0; r < g.Rows; ++r) {
      // Each step adds a card size plus its gap, scaled by PaperScale from the form view origin;
      // e.g. column 2 starts two widths and two gaps to the right.
      const double left = g.FormView.left + c * g.PaperScale * (g.CardWidth + g.GapX);
      const double top = g.FormView.top + r * g.PaperScale * (g.CardHeight + g.GapY);
      const DoubleRect cell(left, top, left + g.PaperScale * g.CardWidth,
                            top + g.PaperScale * g.CardHeight);
      TextBoxPainter::Frame(painter, PreviewRect(cell), Qt::black);
    }
  }
}

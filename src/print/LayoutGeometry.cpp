/*
 * Turns the printer's pixel metrics and the layout's millimetre settings into scales and preview
 * rectangles for the designer. The calls build on each other: ReadPrinterMetrics stores the
 * preview area and the unprintable borders, ApplyPaper uses both to set PaperScale and PaperView,
 * ApplyMargins needs those for FormView, and ApplyCard counts columns and rows from FormView. Each
 * step keeps its millimetre inputs on the object, and FitCardPrintableView reads all of them to
 * trim the single card's preview to the part the printer reaches.
 */
#include "print/LayoutGeometry.h"

#include "print/PrinterMetrics.h"

#include <cmath>
#include <limits>

namespace {

// Whole cards in area: (area + gap + 0.1) / pitch, the 0.1 preview unit absorbing rounding.
// A pitch of 0 or less, an empty preview, or an area narrower than one card gives 0.
int16_t CardsThatFit(double area, double scaledGap, double scaledPitch) {
  // Written as a negation so that a NaN pitch also gives 0 instead of reaching the division.
  if (!(scaledPitch > 0.0)) return 0;
  // The gap is added because the last card needs no gap after it. For example, area 190, gap 5 and
  // pitch 65 (card 60 + gap 5) give trunc(195.1 / 65) = 3, and three cards do take 3 * 65 - 5 =
  // 190.
  const double count = std::trunc((area + scaledGap + 0.1) / scaledPitch);
  if (!(count > 0.0)) return 0;
  // Clamped before the cast so a huge count cannot overflow int16_t.
  if (count >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(count);
}

// The millimetres of pixels at dpi pixels per inch; 0 without a resolution.
double PixelsToMm(int pixels, int dpi) { return dpi > 0 ? kMmPerInch * pixels / dpi : 0.0; }

} // namespace

void LayoutGeometry::ReadPrinterMetrics(int left, int top, int right, int bottom,
                                        const PrinterMetrics& metrics) {
  PreviewArea.Set(left, top, right, bottom);
  // The borders are first taken in printer pixels as the gap between the paper and the printable
  // rectangle.
  const int offsetX = metrics.printable.left() - metrics.paper.left();
  const int offsetY = metrics.printable.top() - metrics.paper.top();
  OffsetLeft = PixelsToMm(offsetX, metrics.dpiX);
  OffsetTop = PixelsToMm(offsetY, metrics.dpiY);
  // The right and bottom borders are what remains of the paper after the printable size and the
  // left or top border. For example, paper 210 mm, printable 200 mm and left 4 mm give a right
  // border of 6 mm.
  OffsetRight = PixelsToMm(metrics.paper.width(), metrics.dpiX) -
                PixelsToMm(metrics.printable.width(), metrics.dpiX) - OffsetLeft;
  OffsetBottom = PixelsToMm(metrics.paper.height(), metrics.dpiY) -
                 PixelsToMm(metrics.printable.height(), metrics.dpiY) - OffsetTop;
}

void LayoutGeometry::ApplyPaper(double width, double height) {
  PaperWidth = width;
  PaperHeight = height;
  PaperView.Set(0.0, 0.0, width, height);
  PrintableView.Set(OffsetLeft, OffsetTop, width - OffsetRight, height - OffsetBottom);
  // The printable rectangle is scaled in place and then placed by its scaled offsets from
  // PaperView's corner. That is why it must come after CenterIn has moved PaperView.
  PaperScale = PaperView.ScaleToFit(PreviewArea);
  PrintableView.Scale(PaperScale, PaperScale);
  PaperView.CenterIn(PreviewArea);
  PrintableView.MoveTo(PaperScale * OffsetLeft + PaperView.left,
                       PaperScale * OffsetTop + PaperView.top);
}

void LayoutGeometry::ApplyMargins(double left, double top, double right, double bottom) {
  MarginLeft = left;
  MarginTop = top;
  MarginRight = right;
  MarginBottom = bottom;
  // Uses PaperWidth, PaperScale and PaperView, so ApplyPaper has to run first.
  FormView.Set(left, top, PaperWidth - right, PaperHeight - bottom);
  FormView.Scale(PaperScale, PaperScale);
  FormView.MoveTo(PaperScale * left + PaperView.left, PaperScale * top + PaperView.top);
}

void LayoutGeometry::ApplyCard(double width, double height, double gapX, double gapY) {
  CardWidth = width;
  CardHeight = height;
  GapX = gapX;
  GapY = gapY;
  CardView.Set(0.0, 0.0, width, height);
  // The single card gets its own scale and fills the preview on its own. The counts below are made
  // in preview units, so gap and pitch are scaled by PaperScale to match FormView.
  CardScale = CardView.ScaleToFit(PreviewArea);
  CardView.CenterIn(PreviewArea);
  Columns = CardsThatFit(FormView.Width(), PaperScale * GapX, PaperScale * (CardWidth + GapX));
  Rows = CardsThatFit(FormView.Height(), PaperScale * GapY, PaperScale * (CardHeight + GapY));
  // Must follow the counts, because the trimming depends on where the last column and row end.
  FitCardPrintableView();
}

// The part of one card the printer reaches: the outermost cards lose what lies in the borders.
void LayoutGeometry::FitCardPrintableView() {
  CardPrintableView.Set(0.0, 0.0, CardWidth, CardHeight);
  // The space right of the last column is the paper minus the margin and the columns without their
  // trailing gap. For example, paper 210, margin 10 and three 60 mm cards with 5 mm gaps leave 210
  // - (195 + 10 - 5) = 10.
  const double spaceRight = PaperWidth - (Columns * (CardWidth + GapX) + MarginLeft - GapX);
  const double spaceBelow = PaperHeight - (Rows * (CardHeight + GapY) + MarginTop - GapY);
  // Both trims on a side shorten the card from its origin. Any left or top loss is turned into a
  // shift after scaling.
  if (OffsetLeft > MarginLeft) CardPrintableView.right -= OffsetLeft - MarginLeft;
  if (OffsetRight > spaceRight) CardPrintableView.right -= OffsetRight - spaceRight;
  if (OffsetTop > MarginTop) CardPrintableView.bottom -= OffsetTop - MarginTop;
  if (OffsetBottom > spaceBelow) CardPrintableView.bottom -= OffsetBottom - spaceBelow;

  CardPrintableView.Scale(CardScale, CardScale);
  CardPrintableView.MoveTo(CardView.left, CardView.top);
  // Moves the trimmed view so the lost strip lies on the card's left or top. For example, a 6 mm
  // left border with a 4 mm margin narrows the card by 2 mm and moves it 2 * CardScale right.
  if (OffsetLeft > MarginLeft) CardPrintableView.Offset(CardScale * (OffsetLeft - MarginLeft), 0.0);
  if (OffsetTop > MarginTop) CardPrintableView.Offset(0.0, CardScale * (OffsetTop - MarginTop));
}

/*
 * These tests cover LayoutGeometry, which turns paper size, margins, card size and a printer's
 * unprintable borders into preview coordinates and cards per sheet. They also cover DoubleRect,
 * the left-top-right-bottom rectangle of doubles it uses. Apply feeds the inputs in a fixed order:
 * printer metrics, then paper, then margins, then card.
 */
#include "print/LayoutGeometry.h"

#include "print/DoubleRect.h"
#include "print/PrinterMetrics.h"
#include "support/gui/GuiTestApplication.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A printer at ten pixels per millimetre with the given unprintable borders in millimetres.
PrinterMetrics PrinterWithBorders(int left, int top, int right, int bottom) {
  const QRect paper(0, 0, 2100, 2970);
  // At 254 dpi one millimetre is 10 pixels (254 / 25.4). A4 is therefore 2100 × 2970 pixels, and
  // each border in millimetres shrinks the printable rect by ten times as many pixels.
  return {254, 254, paper, paper.adjusted(left * 10, top * 10, -right * 10, -bottom * 10)};
}

// Margins are left, top, right and bottom in millimetres. The card entries are width, height,
// horizontal gap and vertical gap. Columns and rows are the counts the case expects.
struct GeometryCase {
  const char* name;
  QRect preview;
  double margins[4];
  double card[4];
  int16_t columns;
  int16_t rows;
  double paper[2] = {210.0, 297.0};
};

LayoutGeometry Apply(const GeometryCase& c, const PrinterMetrics& printer) {
  LayoutGeometry geometry;
  geometry.ReadPrinterMetrics(c.preview.left(), c.preview.top(),
                              c.preview.left() + c.preview.width(),
                              c.preview.top() + c.preview.height(), printer);
  geometry.ApplyPaper(c.paper[0], c.paper[1]);
  geometry.ApplyMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
  geometry.ApplyCard(c.card[0], c.card[1], c.card[2], c.card[3]);
  return geometry;
}

TEST(LayoutGeometryTest, CardsPerSheet) {
  const QRect preview(0, 0, 420, 594);
  // The 70 × 36 labels give 3 columns across 210 mm, and 8 rows because 8 × 36 = 288 ≤ 297 − 8.8.
  // With gaps, 3 × 60 + 2 × 5 = 190 fills the 190 mm width exactly, so the gap after the last card
  // is not counted. A card width of −10 with a gap of 5 gives a pitch of −5 and no columns.
  const GeometryCase cases[] = {
      {"labels 70 x 36", preview, {0, 4.4, 0, 4.4}, {70, 36, 0, 0}, 3, 8},
      {"gaps that fit exactly", preview, {10, 10, 10, 10}, {60, 30, 5, 5}, 3, 8},
      {"card and gap of width 0", preview, {0, 4.4, 0, 4.4}, {0, 36, 0, 0}, 0, 8},
      {"a negative pitch", preview, {0, 4.4, 0, 4.4}, {-10, 36, 5, 0}, 0, 8},
      {"an empty preview area", QRect(0, 0, 0, 0), {0, 4.4, 0, 4.4}, {70, 36, 0, 0}, 0, 0},
      {"an empty paper", preview, {0, 0, 0, 0}, {70, 36, 0, 0}, 0, 0, {0, 0}},
      {"margins wider than the paper", preview, {150, 4.4, 150, 4.4}, {70, 36, 0, 0}, 0, 8},
      {"an area narrower than a card", preview, {80, 4.4, 80, 4.4}, {70, 36, 0, 0}, 0, 8},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LayoutGeometry geometry = Apply(c, PrinterWithBorders(0, 0, 0, 0));
    EXPECT_EQ(geometry.Columns, c.columns);
    EXPECT_EQ(geometry.Rows, c.rows);
    // Degenerate cases must still give finite scales and edges, with no division by zero leaking
    // out.
    for (double value : {geometry.PaperScale, geometry.CardScale, geometry.CardView.left,
                         geometry.CardPrintableView.right, geometry.FormView.right})
      EXPECT_TRUE(std::isfinite(value));
  }
}

TEST(LayoutGeometryTest, PaperAndFormViewsInThePreview) {
  const LayoutGeometry geometry =
      Apply({"", QRect(0, 0, 500, 594), {10, 20, 10, 20}, {70, 36, 0, 0}, 0, 0},
            PrinterWithBorders(0, 0, 0, 0));
  // The scale is min(500 / 210, 594 / 297) = 2. The 420-pixel-wide paper is centred at (500 − 420)
  // / 2 = 40. The 10 mm and 20 mm margins become 20 and 40 pixels inside it.
  EXPECT_DOUBLE_EQ(geometry.PaperScale, 2.0);
  EXPECT_EQ(geometry.PaperView, DoubleRect(40, 0, 460, 594)); // centred
  EXPECT_EQ(geometry.FormView, DoubleRect(60, 40, 440, 554));
  // 190 mm of form holds two 70 mm cards. Their width is 2 × 70 × 2 = 280 preview pixels.
  EXPECT_EQ(geometry.Columns, 2);
  EXPECT_DOUBLE_EQ(geometry.GridViewWidth(), 280.0);
  EXPECT_DOUBLE_EQ(geometry.CardViewWidth(), 140.0);
}

TEST(LayoutGeometryTest, ThePrintablePartOfACard) {
  const GeometryCase labels{"", QRect(0, 0, 420, 594), {2, 4.4, 0, 4.4}, {70, 36, 0, 0}, 0, 0};
  // Without borders the whole card is printable.
  const LayoutGeometry borderless = Apply(labels, PrinterWithBorders(0, 0, 0, 0));
  EXPECT_EQ(borderless.CardPrintableView, borderless.CardView);

  // A 2 mm margin on a printer with a 5 mm left border loses 3 mm on the left of the card.
  const LayoutGeometry bordered = Apply(labels, PrinterWithBorders(5, 0, 0, 0));
  const double scale = bordered.CardScale;
  EXPECT_DOUBLE_EQ(bordered.OffsetLeft, 5.0);
  EXPECT_NEAR(bordered.OffsetRight, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(bordered.CardPrintableView.left, bordered.CardView.left + 3 * scale);
  EXPECT_DOUBLE_EQ(bordered.CardPrintableView.Width(), bordered.CardView.Width() - 3 * scale);
  EXPECT_DOUBLE_EQ(bordered.CardPrintableView.Height(), bordered.CardView.Height());
}

TEST(LayoutGeometryTest, APdfPrinterHasNoBorders) {
  // The temporary folder gives the PDF output file a writable place.
  GuiTestApplication::Ensure();
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
  const PrinterMetrics metrics = PrinterMetrics::Of(printer);
  EXPECT_GT(metrics.dpiX, 0);
  EXPECT_EQ(metrics.printable, metrics.paper);
  LayoutGeometry geometry;
  geometry.ReadPrinterMetrics(0, 0, 420, 594, metrics);
  EXPECT_DOUBLE_EQ(geometry.OffsetLeft + geometry.OffsetTop, 0.0);
  EXPECT_NEAR(geometry.OffsetRight, 0.0, 1e-9);
  EXPECT_NEAR(geometry.OffsetBottom, 0.0, 1e-9);
}

TEST(DoubleRectTest, Operations) {
  DoubleRect r(10, 20, 30, 60);
  // Scaling keeps the top-left corner fixed. The width 20 becomes 40 and the height 40 becomes 20.
  r.Scale(2, 0.5);
  EXPECT_EQ(r, DoubleRect(10, 20, 50, 40));
  double dx = 0, dy = 0;
  r.CenterIn(DoubleRect(0, 0, 100, 100), &dx, &dy);
  EXPECT_EQ(r, DoubleRect(30, 40, 70, 60));
  // Centring the 40 × 20 rect in 100 × 100 moves it from (10, 20) to (30, 40), so the shift
  // reported is 20 on each axis.
  EXPECT_DOUBLE_EQ(dx, 20.0);
  EXPECT_DOUBLE_EQ(dy, 20.0);
  r.MoveTo(0, 0);
  EXPECT_EQ(r, DoubleRect(0, 0, 40, 20));
  // The right and bottom edges count as inside; 40.01 is past the edge.
  EXPECT_TRUE(r.Contains(40, 20));
  EXPECT_FALSE(r.Contains(40.01, 0));
  // An element ending where a scaled card ends is inside, whatever order the sum was taken in.
  const double scale = 253.0 / 175.0;
  const DoubleRect card(396.5, 115, 396.5 + 175 * scale, 501);
  EXPECT_TRUE(card.Contains(396.5 + 135 * scale + 40 * scale, 115));

  DoubleRect fit(0, 0, 20, 10);
  // 20 × 10 fits 100 × 30 by min(5, 3) = 3.
  EXPECT_DOUBLE_EQ(fit.ScaleToFit(DoubleRect(0, 0, 100, 30)), 3.0);
  EXPECT_EQ(fit, DoubleRect(0, 0, 60, 30));
}

TEST(DoubleRectTest, ScaleToFitNeverGivesAnInfiniteOrUndefinedFactor) {
  struct Case {
    DoubleRect rect;
    DoubleRect into;
    double factor;
  };
  const Case cases[] = {
      {DoubleRect(0, 0, 0, 0), DoubleRect(0, 0, 100, 100), 0.0},
      {DoubleRect(0, 0, 10, 10), DoubleRect(0, 0, 0, 0), 0.0},
      {DoubleRect(0, 0, 0, 10), DoubleRect(0, 0, 0, 50), 0.0},
      // One side 0 fitted into a larger area: the other side decides.
      {DoubleRect(0, 0, 0, 10), DoubleRect(0, 0, 100, 50), 5.0},
  };
  for (Case c : cases) {
    const double factor = c.rect.ScaleToFit(c.into);
    EXPECT_EQ(factor, c.factor);
    EXPECT_TRUE(std::isfinite(c.rect.right) && std::isfinite(c.rect.bottom));
  }
}

TEST(DoubleRectTest, ToRectRoundsOrTruncatesEachEdge) {
  // Without truncation the edges are rounded, with 2.5 going to 3 and −1.5 to −1. With truncation
  // 2.5 becomes 2 and 3.99 becomes 3.
  EXPECT_EQ(DoubleRect(2.5, 2.49, -1.5, 7.0).ToRect(false), (WinRect{3, 2, -1, 7}));
  EXPECT_EQ(DoubleRect(2.5, 2.49, 3.99, 7.0).ToRect(true), (WinRect{2, 2, 3, 7}));
  const double inf = std::numeric_limits<double>::infinity();
  // Infinities and NaN become 0, and a value too large for an int is clamped to its maximum.
  EXPECT_EQ(DoubleRect(inf, -inf, std::nan(""), 1e300).ToRect(true),
            (WinRect{0, 0, 0, std::numeric_limits<int>::max()}));
}

} // namespace

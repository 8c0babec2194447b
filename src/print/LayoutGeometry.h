#pragma once

#include "print/DoubleRect.h"

#include <cstdint>

struct PrinterMetrics;

// Where the paper and one card of a layout lie: sizes in millimetres, the cards that fit on a
// sheet, the printer's unprintable borders and the rectangles of the designer's preview. The
// setting elements of a layout fill it when they are applied.
class LayoutGeometry {
public:
  // The preview area and the printer's unprintable borders in millimetres.
  void ReadPrinterMetrics(int left, int top, int right, int bottom, const PrinterMetrics& metrics);
  void ApplyPaper(double width, double height);
  void ApplyMargins(double left, double top, double right, double bottom);
  // Also counts the columns and rows; a card that does not fit (or an empty preview) gives 0.
  void ApplyCard(double width, double height, double gapX, double gapY);

  double GridViewWidth() const { return ((CardWidth + GapX) * Columns - GapX) * PaperScale; }
  double GridViewHeight() const { return ((CardHeight + GapY) * Rows - GapY) * PaperScale; }
  double CardViewWidth() const { return PaperScale * CardWidth; }
  double CardViewHeight() const { return PaperScale * CardHeight; }

  DoubleRect PreviewArea;
  double OffsetLeft = 0.0;
  double OffsetTop = 0.0;
  double OffsetRight = 0.0;
  double OffsetBottom = 0.0;
  double PaperWidth = 0.0;
  double PaperHeight = 0.0;
  double MarginLeft = 0.0;
  double MarginTop = 0.0;
  double MarginRight = 0.0;
  double MarginBottom = 0.0;
  double CardWidth = 0.0;
  double CardHeight = 0.0;
  double GapX = 0.0;
  double GapY = 0.0;
  int16_t Columns = 0;
  int16_t Rows = 0;
  double PaperScale = 0.0;
  double CardScale = 0.0;
  DoubleRect PaperView;
  DoubleRect PrintableView;
  DoubleRect FormView;
  DoubleRect CardView;
  DoubleRect CardPrintableView;

private:
  void FitCardPrintableView();
};

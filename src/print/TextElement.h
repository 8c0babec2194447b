#pragma once

#include "print/LayoutElement.h"
#include "print/PlaceholderText.h"
#include "print/TextBoxPainter.h"

#include <QStringList>

#include <optional>

// A text with placeholders in a box of the card: (X1, Y1) its top left corner, X2 its width in
// mm, Y2 its number of lines. Apply cuts the text into segments by the job's known placeholders.
// A text in a barcode font prints as a Code 39 symbol across the box.
class TextElement : public LayoutElement {
public:
  using LayoutElement::LayoutElement;
  void Apply(PrintJob& job) override;
  bool IsInsidePrintableArea(const PrintJob& job) const override;
  // The printer's lines scaled into the preview box, so the preview breaks where the paper does.
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
  int16_t Print(PrintJob& job, PrintSurface& surface, double originX, double originY) override;

  // The text with the placeholders' values of the job's current records.
  QString PrintedText(PrintJob& job) const;
  // The lines the printer prints of text.
  QStringList PrinterLines(const PrintJob& job, const QString& text) const;

private:
  PlaceholderText m_segments;
  // The font at the printer's resolution, made by Apply.
  std::optional<TextBoxPainter::BoxFont> m_printerFont;
  double m_previewLeft = 0.0;
  double m_previewTop = 0.0;
  double m_previewWidth = 0.0;
};

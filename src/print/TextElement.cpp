/*
 * Places a placeholder text element both in the designer preview and on paper. Apply computes the
 * preview box from the card scale, cuts the text into placeholder segments and builds the
 * printer-resolution font. PrinterLines breaks the text at the printer's width in pixels, and both
 * DrawInDesigner and Print use it, so the preview and the paper wrap alike. Texts in a barcode
 * font go to Code39Painter first and fall back to lines when it declines.
 */
#include "print/TextElement.h"

#include "common/Conversions.h"
#include "print/Code39Painter.h"
#include "print/ElementFont.h"
#include "print/PrintJob.h"
#include "print/PrintSurface.h"
#include "print/TextBoxPainter.h"

#include <QPainter>

void TextElement::Apply(PrintJob& job) {
  const LayoutGeometry& g = job.Geometry();
  const ElementValues& v = Values();
  // CardScale turns millimetres into preview pixels, and the card's preview origin is added. x2 is
  // a width, so it is only scaled.
  m_previewLeft = g.CardScale * v.x1 + g.CardView.left;
  m_previewTop = g.CardScale * v.y1 + g.CardView.top;
  m_previewWidth = g.CardScale * v.x2;
  m_segments = PlaceholderText(v.text, job.KnownPlaceholders());
  // The line height is in printer pixels, so BoxFont's widths and heights are printer pixels too;
  // Apply must run before any drawing dereferences m_printerFont.
  const int lineHeight = ElementFont::CellHeight(v.fontSize, job.PixelsPerMmY());
  m_printerFont.emplace(ElementFont::Of(v.fontName, lineHeight, v.flags & ElementFont::kBold,
                                        v.flags & ElementFont::kItalic,
                                        v.flags & ElementFont::kUnderline),
                        lineHeight);
}

bool TextElement::IsInsidePrintableArea(const PrintJob& job) const {
  const LayoutGeometry& g = job.Geometry();
  // The same cell height at preview scale gives the box's bottom edge: y2 lines below the top.
  const double lineHeight = ElementFont::CellHeight(Values().fontSize, g.CardScale);
  return g.CardPrintableView.Contains(m_previewLeft, m_previewTop) &&
         g.CardPrintableView.Contains(m_previewLeft + m_previewWidth,
                                      m_previewTop + lineHeight * Values().y2);
}

QString TextElement::PrintedText(PrintJob& job) const {
  return m_segments.Build([&job](const QString& name) { return job.LookupPlaceholder(name); });
}

QStringList TextElement::PrinterLines(const PrintJob& job, const QString& text) const {
  // One width for the printer and the preview, so both break at the same words.
  return TextBoxPainter::Lines(text, *m_printerFont, RoundToLong(Values().x2 * job.PixelsPerMmX()),
                               true);
}

void TextElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) {
  const ElementValues& v = Values();
  const double previewLine = ElementFont::CellHeight(v.fontSize, job.Geometry().CardScale);
  const QRect box = DoubleRect(m_previewLeft, m_previewTop, m_previewLeft + m_previewWidth,
                               m_previewTop + previewLine * v.y2)
                        .ToRect(false)
                        .ToQRect();
  const QString text = PrintedText(job);
  const int printerLine = m_printerFont->lineHeight;
  const int printerWidth = RoundToLong(v.x2 * job.PixelsPerMmX());
  const int printerHeight = RoundToLong(printerLine * v.y2);
  // A barcode is drawn straight into the preview box; the text path below is then skipped, but the
  // frame is still drawn.
  const bool barcode =
      Code39Painter::IsBarcodeFont(v.fontName) && Code39Painter::Draw(painter, QRectF(box), text);
  if (!barcode && printerWidth > 0 && printerHeight > 0 && !box.isEmpty()) {
    // The printer's lines, mapped straight from printer pixels into the box: no bitmap of the
    // printer's resolution, however large the text.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(box.left(), box.top());
    // The scale maps the printer-pixel box onto the preview box. For example, a 354-pixel-wide
    // printer box shown 60 preview pixels wide is scaled by about 0.17.
    painter.scale(double(box.width()) / printerWidth, double(box.height()) / printerHeight);
    TextBoxPainter::Paint(painter, QRect(0, 0, printerWidth, printerHeight),
                          PrinterLines(job, text), *m_printerFont);
    painter.restore();
  }
  // The frame is always drawn so that an empty text still shows its box: red while selected,
  // otherwise grey.
  TextBoxPainter::Frame(painter, box, selected ? Red() : Grey());
}

int16_t TextElement::Print(PrintJob& job, PrintSurface& surface, double originX, double originY) {
  const ElementValues& v = Values();
  const double left = (originX + v.x1) * job.PixelsPerMmX();
  const double top = (originY + v.y1) * job.PixelsPerMmY();
  const double right = (originX + v.x1 + v.x2) * job.PixelsPerMmX();
  const int lineHeight = m_printerFont->lineHeight;
  // The box is in printer pixels: the origin plus the element's position, with the height set to
  // y2 printer lines.
  const QRect box = DoubleRect(left, top, right, top + lineHeight * v.y2).ToRect(false).ToQRect();
  const QString text = PrintedText(job);
  if (!(Code39Painter::IsBarcodeFont(v.fontName) &&
        Code39Painter::Draw(surface.Painter(), QRectF(box), text)))
    TextBoxPainter::Paint(surface.Painter(), box, PrinterLines(job, text), *m_printerFont);
  return 1;
}

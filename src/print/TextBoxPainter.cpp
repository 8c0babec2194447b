/*
 * Lays out and draws layout texts in a box. Lines splits a text at its own breaks and, with wrap,
 * greedily at spaces, measuring through BoxFont's per-font width cache. Paint draws the lines
 * top-down a line height apart and clips only when some line overflows. Frame draws a one-pixel
 * outline inside a rectangle.
 */
#include "print/TextBoxPainter.h"

#include "print/Code39Painter.h"

#include <QPainter>

namespace TextBoxPainter {

namespace {

// Texts that differ on every row (names, codes) are kept up to this many per font.
constexpr qsizetype kMeasuredTexts = 4096;

} // namespace

qreal BoxFont::Width(const QString& text) const {
  const auto found = m_widths.constFind(text);
  if (found != m_widths.cend()) return *found;
  if (m_widths.size() >= kMeasuredTexts) m_widths.clear();
  const qreal width = metrics.horizontalAdvance(text);
  m_widths.insert(text, width);
  return width;
}

QStringList Lines(const QString& text, const BoxFont& font, int width, bool wrap) {
  QString plain = text;
  plain.remove(u'\r');
  // Each paragraph becomes at least one line, so an empty paragraph gives an empty line.
  const QStringList paragraphs = plain.split(u'\n');
  if (!wrap) return paragraphs;
  QStringList lines;
  for (const QString& paragraph : paragraphs) {
    QString line;
    bool lineHasWord = false;
    for (const QString& word : paragraph.split(u' ')) {
      // The first word always goes on a line, even when it is wider than the box. Each later word
      // starts a new line when adding it would pass the width.
      const QString candidate = lineHasWord ? line + u' ' + word : word;
      if (lineHasWord && font.Width(candidate) > width) {
        lines.append(line);
        line = word;
      } else {
        line = candidate;
      }
      lineHasWord = true;
    }
    lines.append(line);
  }
  return lines;
}

void Paint(QPainter& painter, const QRect& box, const QStringList& lines, const BoxFont& font) {
  if (box.width() <= 0 || box.height() <= 0) return;
  // A clip costs the PDF a path per text: it is set only where a line would pass the box.
  bool fits = lines.size() * qint64{font.lineHeight} <= box.height();
  for (qsizetype i = 0; fits && i < lines.size(); ++i)
    fits = font.Width(lines[i]) <= box.width();
  painter.save();
  if (!fits) painter.setClipRect(box, Qt::IntersectClip);
  painter.setFont(font.font);
  painter.setPen(Qt::black);
  const qreal ascent = font.metrics.ascent();
  int top = box.top();
  for (const QString& line : lines) {
    // A line whose top is still inside the box is drawn even if it reaches past the bottom; the
    // clip set above cuts it.
    if (top > box.bottom()) break;
    // drawText takes a baseline, so each cell's top is moved down by the ascent.
    painter.drawText(QPointF(box.left(), top + ascent), line);
    top += font.lineHeight;
  }
  painter.restore();
}

void PaintText(QPainter& painter, const QRect& box, const QString& text, const QString& fontName,
               const BoxFont& font, bool wrap) {
  // When Draw declines the text, it is painted as ordinary lines instead.
  if (Code39Painter::IsBarcodeFont(fontName) && Code39Painter::Draw(painter, QRectF(box), text))
    return;
  Paint(painter, box, Lines(text, font, box.width(), wrap), font);
}

void Frame(QPainter& painter, const QRect& rect, const QColor& colour) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter.save();
  painter.setPen(QPen(colour, 0));
  painter.setBrush(Qt::NoBrush);
  // With a cosmetic pen, drawRect covers one pixel more than the rectangle. Shrinking by one keeps
  // the frame inside: QRect(0,0,10,10) is outlined from 0 to 9.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

} // namespace TextBoxPainter

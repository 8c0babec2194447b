#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// Layout texts in a box, as the stored layouts expect them: black, top left, each line in a
// cell of the font's height, clipped to the box; "&" is an ordinary character.
namespace TextBoxPainter {

// A font with its metrics and its line height in pixels (its cell height), made once per
// element and target.
struct BoxFont {
  explicit BoxFont(const QFont& f, int height) : font(f), metrics(f), lineHeight(height) {}
  // The width of text in pixels. Each text is measured once: an element prints the same texts
  // on every label or row, and measuring shapes the text anew each time.
  qreal Width(const QString& text) const;

  QFont font;
  QFontMetricsF metrics;
  int lineHeight;

private:
  mutable QHash<QString, qreal> m_widths;
};

// The lines of text in a box width pixels wide: its own line breaks, and with wrap the words
// that do not fit carried to the next line (a word wider than the box keeps a line of its own).
QStringList Lines(const QString& text, const BoxFont& font, int width, bool wrap);

// Draws the lines in box, a line height apart; clipped where they would pass it.
void Paint(QPainter& painter, const QRect& box, const QStringList& lines, const BoxFont& font);

// A text, or a barcode when the font is a barcode font and Code 39 can carry the text, in box.
void PaintText(QPainter& painter, const QRect& box, const QString& text, const QString& fontName,
               const BoxFont& font, bool wrap);

// The frame GDI's FrameRect draws: one pixel wide, inside the rectangle.
void Frame(QPainter& painter, const QRect& rect, const QColor& colour);

} // namespace TextBoxPainter

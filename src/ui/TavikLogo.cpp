/*
 * Paints the logo into a transparent pixmap with one antialiased painter. The shelf comes first:
 * shaded book spines, a leaning book and a wooden board at the left. The program's name, outlined,
 * and a subtitle follow to its right.
 */
#include "ui/TavikLogo.h"

#include "ui/DialogFonts.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace TavikLogo {

namespace {

struct Spine {
  int width;
  int height;
  QColor color;
};

void DrawShelf(QPainter& painter) {
  const std::array<Spine, 7> spines = {{{22, 150, QColor(150, 40, 40)},
                                        {18, 128, QColor(40, 90, 150)},
                                        {26, 160, QColor(45, 120, 60)},
                                        {16, 118, QColor(200, 150, 40)},
                                        {24, 146, QColor(110, 60, 130)},
                                        {20, 134, QColor(40, 40, 110)},
                                        {22, 156, QColor(170, 90, 40)}}};
  const int base = 196;
  int x = 16;
  for (const Spine& spine : spines) {
    const QRect book(x, base - spine.height, spine.width, spine.height);
    QLinearGradient shade(book.topLeft(), book.topRight());
    shade.setColorAt(0.0, spine.color.lighter(135));
    shade.setColorAt(1.0, spine.color.darker(130));
    painter.fillRect(book, shade);
    // Each spine gets two gold bands, one 14 pixels below its top and one 24 pixels above the
    // shelf.
    painter.fillRect(QRect(x + 3, book.top() + 14, spine.width - 6, 3), QColor(235, 215, 150));
    painter.fillRect(QRect(x + 3, base - 24, spine.width - 6, 3), QColor(235, 215, 150));
    // Spines stand 2 pixels apart, so after all seven x is 16 + 148 + 14 = 178.
    x += spine.width + 2;
  }
  // A leaning book closes the row.
  painter.save();
  // The leaning book is drawn upright in a frame turned 18 degrees counter-clockwise about its
  // foot on the shelf. save and restore keep that turn off the board drawn after it.
  painter.translate(x + 4, base);
  painter.rotate(-18);
  painter.fillRect(QRect(0, -140, 22, 140), QColor(60, 130, 140));
  painter.fillRect(QRect(3, -126, 16, 3), QColor(235, 215, 150));
  painter.restore();
  painter.fillRect(QRect(6, base, 200, 10), QColor(120, 80, 40));
  painter.fillRect(QRect(6, base + 10, 200, 4), QColor(80, 50, 25));
}

void DrawName(QPainter& painter) {
  // The largest bold name that fits the space right of the shelf.
  const QString text = QStringLiteral("TAVIK");
  // Each pass builds the font at the current cell height, then lowers it by one. The loop stops
  // once TAVIK fits the 178 pixels from x 214 to 8 short of the right edge, or after the 11-pixel
  // font.
  int cellHeight = 90;
  QFont name;
  do {
    name = DialogFonts::WithCellHeight(QStringLiteral("Arial"), cellHeight--);
    name.setBold(true);
  } while (QFontMetrics(name).horizontalAdvance(text) > kWidth - 214 - 8 && cellHeight > 10);
  QPainterPath path;
  // As a path the name can be filled blue with a 3-pixel white outline; 120 is its baseline.
  path.addText(214, 120, name, text);
  painter.setPen(QPen(QColor(255, 255, 255), 3));
  painter.setBrush(QColor(0, 0, 150));
  painter.drawPath(path);

  painter.setPen(QColor(0, 0, 110));
  painter.setFont(DialogFonts::WithCellHeight(QStringLiteral("Arial"), 22));
  painter.drawText(QRect(214, 132, 180, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Die Schulbibliothek"));
}

} // namespace

QPixmap Picture() {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawShelf(painter);
  DrawName(painter);
  return picture;
}

} // namespace TavikLogo

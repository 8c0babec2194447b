/*
 * Turns a layout's stored font sizes and names into Qt fonts. Sizes are tenths of a point and are
 * converted into target units, and Windows face names map to the Liberation faces.
 */
#include "print/ElementFont.h"

#include "common/Conversions.h"
#include "print/Code39Painter.h"
#include "ui/DialogFonts.h"

using namespace Qt::StringLiterals;

namespace ElementFont {

// There are 720 tenths of a point per inch and 25.4 mm per inch. Example: size 100 (10 pt) at 10
// units per mm gives 100 * 10 * 25.4 / 720 ≈ 35.28.
double Height(int16_t fontSize, double unitsPerMm) { return fontSize * unitsPerMm * 25.4 / 720.0; }

int CellHeight(int16_t fontSize, double unitsPerMm) {
  return RoundToLong(Height(fontSize, unitsPerMm));
}

QString Family(const QString& fontName) {
  if (fontName.compare(u"Arial"_s, Qt::CaseInsensitive) == 0) return u"Liberation Sans"_s;
  if (fontName.compare(u"Times New Roman"_s, Qt::CaseInsensitive) == 0)
    return u"Liberation Serif"_s;
  if (fontName.compare(u"Courier New"_s, Qt::CaseInsensitive) == 0) return u"Liberation Mono"_s;
  if (fontName.isEmpty() || Code39Painter::IsBarcodeFont(fontName)) return u"Liberation Sans"_s;
  return fontName;
}

QFont Of(const QString& fontName, int cellHeight, bool bold, bool italic, bool underline) {
  // The cell height is at least 1, so a size that rounds to zero still gives a usable font.
  QFont font = DialogFonts::WithCellHeight(Family(fontName), cellHeight > 0 ? cellHeight : 1);
  // Unhinted advances are the ones a PDF or printer uses, so the lines break the same on screen.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

} // namespace ElementFont

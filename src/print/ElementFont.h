#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

// The fonts of layout texts. A layout names Windows faces; "Arial", "Times New Roman" and
// "Courier New" become the Liberation faces with their metrics, and a barcode font the sans face
// for a text that cannot be a barcode. Sizes are cell heights (ascent plus descent), as the
// stored layouts were made with, so lines advance and break as they did.
namespace ElementFont {

// Style bits of an element's flags.
inline constexpr int32_t kBold = 1;
inline constexpr int32_t kItalic = 2;
inline constexpr int32_t kUnderline = 4;

// The height of a font of size (tenths of a point) in a target of unitsPerMm units per mm.
double Height(int16_t fontSize, double unitsPerMm);
// The same, rounded to a whole cell height.
int CellHeight(int16_t fontSize, double unitsPerMm);

// The face of a stored font name.
QString Family(const QString& fontName);
// A font of that face with the cell height; weight 700 or 400, italic and underline as asked.
QFont Of(const QString& fontName, int cellHeight, bool bold, bool italic, bool underline);

} // namespace ElementFont

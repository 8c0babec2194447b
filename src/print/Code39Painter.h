#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// Texts in a barcode font ("3of9" in its name) print as Code 39 symbols: black bars drawn as
// vectors across a box, so they scan at any printer resolution.
namespace Code39Painter {

bool IsBarcodeFont(const QString& fontName);

// The data a text carries as Code 39: the text without the "*" start and stop characters
// that FormatNumber puts around a code. Empty when Code 39 cannot carry it (lowercase letters,
// other characters, nothing left), so the caller prints it as text.
QString Data(const QString& text);

// Draws the symbol of text across box (bars the full height); false, with nothing drawn, when
// Code 39 cannot carry the text.
bool Draw(QPainter& painter, const QRectF& box, const QString& text);

} // namespace Code39Painter

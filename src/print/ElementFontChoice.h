#pragma once

#include "print/ElementValues.h"

#include <QString>

class QWidget;

// The font of a text or list element: the line the editor shows for it, and the font dialog that
// changes it (face, size in tenths of a point, bold, italic, underline).
namespace ElementFontChoice {

// "Schrift: 10 pkt, fett, Arial".
QString Description(const ElementValues& values);
// Opens the font dialog on the element's font; true with values changed on OK.
bool Ask(ElementValues& values, QWidget* parent);

} // namespace ElementFontChoice

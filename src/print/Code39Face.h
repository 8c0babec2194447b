#pragma once

#include <QByteArray>
#include <QString>

// The program's own Code 39 face "TAV 3of9": a TrueType font made in memory whose glyphs are the
// bar patterns of the 44 Code 39 characters. Registered with the font database, it stands among
// the installed families in the font dialog, so a barcode element keeps its barcode font through
// the layout editor; printing draws barcode texts with Code39Painter whatever the face.
namespace Code39Face {

// "TAV 3of9", registered with the application's font database on the first call.
QString Family();

// The TrueType file of the face.
QByteArray TrueTypeData();

} // namespace Code39Face

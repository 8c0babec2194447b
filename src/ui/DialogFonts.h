#pragma once

#include <QFont>
#include <QString>

// Fonts sized the Windows way: by cell height (ascent plus descent in pixels), as the dialogs'
// painting code gives them. "Arial" resolves to a metric-compatible face through fontconfig.
namespace DialogFonts {

// The largest font of that family whose cell height does not exceed cellHeight.
QFont WithCellHeight(const QString& family, int cellHeight);

// The font of the dialogs' controls (the 8-point dialog font at 96 dpi: cell height 13).
QFont ControlFont();

} // namespace DialogFonts

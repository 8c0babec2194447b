#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Where the tests write their pictures of dialogs for review: TAVIK_SCREENSHOT_DIR, or the
// temporary folder's "tavik-screenshots"; made when missing.
QString ScreenshotFolder();

// The screen as the operator sees it with window shown on it: the window's picture at its place,
// the rest of the screen dark grey.
QImage ScreenPicture(QWidget& window);

#pragma once

#include <QString>

// Where the tests write their pictures of dialogs for review: TAVIK_SCREENSHOT_DIR, or the
// temporary folder's "tavik-screenshots"; made when missing.
QString ScreenshotFolder();

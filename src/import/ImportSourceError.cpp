/*
 * Formats the two-part message by prefixing the file path and wrapping the detail in parentheses,
 * then hands the text to the single-text constructor.
 */
#include "import/ImportSourceError.h"

using namespace Qt::StringLiterals;

ImportSourceError::ImportSourceError(const QString& path, const QString& detail)
    : ImportSourceError(u"Die Importdatei '"_s + path + u"' kann nicht gelesen werden ("_s +
                        detail + u")."_s) {}

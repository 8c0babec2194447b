/*
 * Keeps one folder in a function-local static: Remember stores the chosen file's absolute folder,
 * Start returns it, and Reset empties it.
 */
#include "print/PdfFolder.h"

#include <QFileInfo>

namespace {

QString& LastFolder() {
  static QString folder;
  return folder;
}

} // namespace

QString PdfFolder::Start() { return LastFolder(); }

void PdfFolder::Remember(const QString& file) { LastFolder() = QFileInfo(file).absolutePath(); }

void PdfFolder::Reset() { LastFolder().clear(); }

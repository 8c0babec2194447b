/*
 * Moves damaged files aside under a shared suffix, later lists what was moved aside, and words the
 * question that names those files. Kept matches the suffix followed by anything, so it finds both
 * the plain and the numbered names SetAside chose.
 */
#include "data/connection/DamagedFilesAside.h"

#include "platform/FileMoves.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kSuffix = u".beschaedigt"_s;

} // namespace

QStringList DamagedFilesAside::SetAside(const QStringList& files) {
  QStringList kept;
  for (const QString& file : files) {
    // Missing paths and folders are skipped, and a failed move is left out too, so the returned
    // list may be empty.
    if (!QFileInfo(file).isFile()) continue;
    // The suffix alone, then numbered.
    const QString aside = FreeDatabaseName(file + kSuffix);
    if (MoveDatabaseFile(file, aside)) kept << aside;
  }
  return kept;
}

QStringList DamagedFilesAside::Kept(const QStringList& files) {
  QStringList kept;
  for (const QString& file : files) {
    const QFileInfo info(file);
    const QString pattern = info.fileName() + kSuffix + u'*';
    for (const QFileInfo& aside :
         info.dir().entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Name))
      if (!aside.fileName().endsWith(u"-journal"_s)) kept << aside.filePath();
  }
  return kept;
}

QString DamagedFilesAside::Question(const QStringList& kept) {
  return u"Die Datenbank und ihre Festplattensicherung sind beschädigt; keine kann die andere "
         u"ersetzen. Beide wurden unverändert beiseitegelegt: '"_s +
         kept.join(u"', '"_s) +
         u"'. Bitte lesen Sie eine gesicherte Datenbank ein. Möchten Sie jetzt eine gesicherte "
         u"Datenbank einlesen ?"_s;
}

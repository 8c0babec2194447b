#include "data/connection/DamagedFilesAside.h"

#include "platform/FileMoves.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kSuffix = u".beschaedigt"_s;

// The first free name for file aside: the suffix alone, then numbered.
QString FreeName(const QString& file) {
  QString name = file + kSuffix;
  for (int number = 2; QFileInfo::exists(name) || QFileInfo::exists(name + u"-journal"_s); ++number)
    name = file + kSuffix + QString::number(number);
  return name;
}

} // namespace

QStringList DamagedFilesAside::SetAside(const QStringList& files) {
  QStringList kept;
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) continue;
    const QString aside = FreeName(file);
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

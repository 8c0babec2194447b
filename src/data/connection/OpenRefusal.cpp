/*
 * Builds the German text that explains why a damaged library is refused, depending on whether the
 * hard-disk copy was written back over it and whether a copy exists at all.
 */
#include "data/connection/OpenRefusal.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString OpenRefusal::DamageReason(const QString& path, const QString& copy, bool copyWrittenBack,
                                  const QString& setAside) {
  const QString damaged = u"Die Datenbank '"_s + path + u"' ist beschädigt"_s;
  if (copyWrittenBack) {
    const QString text = damaged + u", auch nachdem TAVIK die Festplattensicherung '"_s + copy +
                         u"' an ihre Stelle gesetzt hat."_s;
    // setAside is empty when the name held no damaged file, so no sentence about where that file
    // lies is added.
    if (setAside.isEmpty()) return text;
    return text + u" Die ursprüngliche, beschädigte Datenbank liegt unverändert unter '"_s +
           setAside + u"'."_s;
  }
  // Whether a file exists at copy decides between "there is no copy" and "the copy does not take
  // its place".
  if (!QFileInfo::exists(copy))
    return damaged +
           u", und es gibt keine Festplattensicherung, die an ihre Stelle treten könnte. Die "
           u"Datenbank bleibt, wie sie ist."_s;
  return damaged + u", und die Festplattensicherung '"_s + copy +
         u"' tritt nicht an ihre Stelle. Beide Dateien bleiben, wie sie sind."_s;
}

#pragma once

#include <QString>

// What staff read when the open or the close met a damaged library, as the tests expect it word
// for word.
namespace LibraryNotices {

// The open put the hard-disk copy in the place of a library that was missing.
inline const QString kCopyWrittenBack = QStringLiteral(
    "Beachten Sie bitte: Die Datenbank konnte nicht normal geöffnet werden. Die "
    "Festplattensicherung wurde zurückgeschrieben. Diese wurde angelegt, als das Programm das "
    "letzte Mal ordnungsgemäß beendet wurde und kann geringfügig veraltet sein. Bitte prüfen Sie "
    "dies.");
// The open put the hard-disk copy in the damaged library's place, the damaged file kept as
// setAside.
inline QString CopyWrittenBack(const QString& setAside) {
  return kCopyWrittenBack + QStringLiteral(" Die beschädigte Datenbank wurde unverändert als '") +
         setAside +
         QStringLiteral("' aufbewahrt; Änderungen seit dem letzten ordnungsgemäßen Beenden sind "
                        "nur dort enthalten.");
}
// The name the n-th damaged file set aside in a folder gets: setAsideFile, then numbered before
// its extension ("tavik_defekt2.db").
inline QString NumberedAside(const QString& setAsideFile, int n) {
  if (n <= 1) return setAsideFile;
  const qsizetype dot = setAsideFile.lastIndexOf(u'.');
  return setAsideFile.left(dot) + QString::number(n) + setAsideFile.mid(dot);
}
// The start put the hard-disk copy back for damage the check beside the work found after the
// start before, the damaged file kept as setAside.
inline QString CopyWrittenBackAfterTheStart(const QString& setAside) {
  return QStringLiteral(
    "Beachten Sie bitte: Die Prüfung der Datenbank nach dem letzten Start von TAVIK hat einen "
    "Schaden gefunden. Die Festplattensicherung wurde deshalb zurückgeschrieben; sie enthält die "
    "Datenbank, wie sie beim letzten ordnungsgemäßen Beenden von TAVIK vor jenem Start war. Nach "
    "jenem Start hat TAVIK mit dem Speichern bis zum Ende der Prüfung gewartet und danach keine "
    "Änderungen mehr angenommen; was an diesem Arbeitsplatz gespeichert wurde, ist also "
    "erhalten.") +
         QStringLiteral(" Die beschädigte Datenbank wurde unverändert als '") + setAside +
         QStringLiteral("' aufbewahrt.");
}
// The close found the library damaged and promised that the next start writes the copy back.
inline const QString kWriteBackPromised = QStringLiteral(
    "Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb nicht erneuert. Beim "
    "nächsten Start von TAVIK wird sie zurückgeschrieben; Sie können auch eine gesicherte "
    "Datenbank einlesen.");
// The close found the library damaged and has no sound copy to promise.
inline const QString kReadABackup = QStringLiteral(
    "Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb nicht erneuert. Bitte "
    "lesen Sie eine gesicherte Datenbank ein.");

} // namespace LibraryNotices

#pragma once

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// What staff read when the open or the close met a damaged library, as the tests expect it word
// for word.
namespace LibraryNotices {

// The open put the hard-disk copy in the place of the library database, which was missing;
// lastSeen: where the program last saw it, as the start names it.
inline QString MissingCopiedBack(const QString& database, const QString& lastSeen = QString()) {
  return QStringLiteral("Beachten Sie bitte: Die Datenbank '") + database +
         QStringLiteral("' fehlte. Die Festplattensicherung wurde an ihre Stelle geschrieben; sie "
                        "enthält die Datenbank, wie sie beim letzten ordnungsgemäßen Beenden von "
                        "TAVIK war. Was danach gespeichert wurde, ist darin nicht enthalten.") +
         lastSeen;
}
// How the notice begins when the open put the hard-disk copy in a damaged library's place.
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
             "Beachten Sie bitte: Die Prüfung der Datenbank nach dem letzten Start von TAVIK hat "
             "einen "
             "Schaden gefunden. Die Festplattensicherung wurde deshalb zurückgeschrieben; sie "
             "enthält die "
             "Datenbank, wie sie beim letzten ordnungsgemäßen Beenden von TAVIK vor jenem Start "
             "war. Nach "
             "jenem Start hat TAVIK mit dem Speichern bis zum Ende der Prüfung gewartet und danach "
             "keine "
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

// How a question names a library's file: its path, its school (none: left out), its library's
// name, how many titles, users and loans it holds, and when it was last changed (a missing file:
// its path alone).
inline QString Named(const QString& path, const QString& school) {
  QStringList about;
  if (!school.isEmpty()) about << QStringLiteral("Schule: ") + school;
  try {
    Database db;
    db.OpenReadOnly(path);
    Statement read(db,
                   QStringLiteral("SELECT Per_Library, (SELECT count(*) FROM BooksTab), "
                                  "(SELECT count(*) FROM UsersTab), (SELECT count(*) FROM "
                                  "LendsTab) FROM InfoTab"),
                   Statement::Dialect::Native);
    if (read.Step()) {
      if (!read.ColumnText(0).trimmed().isEmpty())
        about << QStringLiteral("Bibliothek: ") + read.ColumnText(0).trimmed();
      about << QString::number(read.ColumnInt64(1)) + QStringLiteral(" Titel")
            << QString::number(read.ColumnInt64(2)) + QStringLiteral(" Benutzer")
            << QString::number(read.ColumnInt64(3)) + (read.ColumnInt64(3) == 1
                                                           ? QStringLiteral(" Ausleihe")
                                                           : QStringLiteral(" Ausleihen"));
    }
  } catch (const DbException&) {
  }
  if (QFileInfo::exists(path)) {
    const QDateTime changed = QFileInfo(path).lastModified();
    about << QStringLiteral("zuletzt geändert am ") +
                 changed.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ") +
                 changed.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
  }
  const QString named = u'\'' + path + u'\'';
  return about.isEmpty() ? named
                         : named + QStringLiteral(" (") + about.join(QStringLiteral(", ")) + u')';
}
// The close's question before the copy takes the library under the name, another library than
// the copy's; rescues: the rescues of the copy's library beside the name, as the question names
// them.
inline QString RefreshQuestion(const QString& database, const QString& databaseSchool,
                               const QString& copy, const QString& copySchool,
                               const QStringList& rescues = {}) {
  QString text = QStringLiteral("Die Datenbank ") + Named(database, databaseSchool) +
                 QStringLiteral(" ist eine andere Datenbank als die in der Festplattensicherung ") +
                 Named(copy, copySchool) +
                 QStringLiteral(". Mit 'Ja' wird die Festplattensicherung durch eine Kopie dieser "
                                "Datenbank ersetzt; die Datenbank bleibt, wie sie ist.");
  if (rescues.isEmpty())
    text += QStringLiteral(" Die Datenbank der bisherigen Festplattensicherung ist dann nicht mehr "
                           "vorhanden.");
  else
    text += QStringLiteral(" Die Datenbank der Festplattensicherung ist dann nur noch in '") +
            rescues.join(QStringLiteral("', '")) +
            QStringLiteral("' erhalten, die TAVIK bei jedem Start nennt, bis Sie sie verwenden "
                           "oder entfernen.");
  return text + QStringLiteral(" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, "
                               "und TAVIK fragt beim nächsten Beenden wieder.");
}
// The write-back's question before another library's copy takes the damaged library's place (why
// says what happened to it), the damaged file kept as aside when chosen.
inline QString WriteBackQuestion(const QString& why, const QString& copy, const QString& copySchool,
                                 const QString& database, const QString& databaseSchool,
                                 const QString& aside) {
  return why + QStringLiteral(" Die Festplattensicherung ") + Named(copy, copySchool) +
         QStringLiteral(" enthält jedoch eine andere Datenbank als die beschädigte ") +
         Named(database, databaseSchool) +
         QStringLiteral(". Soll TAVIK die Festplattensicherung trotzdem an die Stelle der "
                        "Datenbank setzen? Mit 'Ja' wird die beschädigte Datenbank unverändert "
                        "als '") +
         aside +
         QStringLiteral("' aufbewahrt, und TAVIK arbeitet mit der Datenbank der "
                        "Festplattensicherung. Mit 'Nein' bleiben beide Dateien, wie sie sind, und "
                        "Sie können eine gesicherte Datenbank einlesen.");
}
// How every notice about a rescue beside the name begins.
inline QString RescueSaved(const QString& database, const QString& databaseSchool,
                           const QString& rescue, const QString& rescueSchool) {
  return QStringLiteral("Neben der Datenbank ") + Named(database, databaseSchool) +
         QStringLiteral(" liegt die Datei ") + Named(rescue, rescueSchool) +
         QStringLiteral(". Darin hat TAVIK die Datenbank gerettet, als ihre Datei während der "
                        "Arbeit gelöscht, umbenannt oder ersetzt wurde");
}
// The start's offer of a rescue beside the name, which it makes only until staff answered for
// it; holds: what the offer says it holds ("; sie enthält Änderungen, die in der Datenbank
// fehlen."); replaced: where what the name holds is kept when staff take the rescue ("" when the
// name holds nothing); onlyThere: whether that file then holds changes the rescue lacks; copy: how
// the hard-disk copy is named where the rescue holds another library than the copy's.
inline QString RescueOffered(const QString& saved, const QString& holds, const QString& rescue,
                             const QString& replaced, bool onlyThere, const QString& copy = {}) {
  QString text = saved + holds +
                 QStringLiteral(" Soll TAVIK mit der geretteten Datenbank weiterarbeiten? Mit "
                                "'Verwenden' tritt sie an die Stelle der Datenbank");
  if (!replaced.isEmpty())
    text += QStringLiteral(", und die Datei unter dem Namen der Datenbank wird unverändert als '") +
            replaced + QStringLiteral("' aufbewahrt");
  if (onlyThere)
    text += QStringLiteral(". Sie enthält Änderungen, die in '") + rescue +
            QStringLiteral("' fehlen; diese sind dann nur noch in '") + replaced +
            QStringLiteral("' erhalten, die Sie in der Systemverwaltung unter 'Aufbewahrte "
                           "Dateien' finden");
  text += u'.';
  if (!copy.isEmpty())
    text += QStringLiteral(" Die Festplattensicherung ") + copy +
            QStringLiteral(" bleibt, wie sie ist; TAVIK fragt beim Beenden, ob sie ersetzt werden "
                           "soll.");
  return text + QStringLiteral(" Mit 'Beiseite lassen' bleibt sie unverändert; TAVIK fragt erst "
                               "wieder, wenn sie sich ändert (Systemverwaltung, 'Aufbewahrte "
                               "Dateien').");
}

} // namespace LibraryNotices

/*
 * Builds the German texts staff see about the hard-disk copy that replaced the database file.
 * CopyWrittenBack only returns its notice for the caller to show. It picks one of three openings
 * from whether a damaged file was set aside and whether the check after the start found the
 * damage, then names the kept file. TellFailed shows its message itself, joining the caller's
 * account with the cause and advice that FileFailure draws from the engine error and the database
 * path.
 */
#include "data/connection/WriteBackNotices.h"

#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/engine/DbException.h"

using namespace Qt::StringLiterals;

QString WriteBackNotices::CopyWrittenBack(const QString& setAside, bool foundAfterTheStart,
                                          const QString& lastSeen) {
  // A missing library may have held a day's work the copy never saw: it is not "slightly
  // outdated".
  if (setAside.isEmpty() && !foundAfterTheStart)
    return u"Beachten Sie bitte: Die Datenbank '"_s +
           DatabaseFolderFile(ConfigRole::DatabaseFile) +
           u"' fehlte. Die Festplattensicherung wurde an ihre Stelle geschrieben; sie enthält die "
           u"Datenbank, wie sie beim letzten ordnungsgemäßen Beenden von TAVIK war. Was danach "
           u"gespeichert wurde, ist darin nicht enthalten."_s +
           lastSeen;
  // Reached with a damaged file set aside, or with none set aside but the damage found after the
  // start; in that second case this text is returned alone below.
  const QString text =
      foundAfterTheStart
          ? u"Beachten Sie bitte: Die Prüfung der Datenbank nach dem letzten Start von TAVIK hat "
            u"einen Schaden gefunden. Die Festplattensicherung wurde deshalb zurückgeschrieben; "
            u"sie "
            u"enthält die Datenbank, wie sie beim letzten ordnungsgemäßen Beenden von TAVIK vor "
            u"jenem Start war. Nach jenem Start hat TAVIK mit dem Speichern bis zum Ende der "
            u"Prüfung gewartet und danach keine Änderungen mehr angenommen; was an diesem "
            u"Arbeitsplatz gespeichert wurde, ist also erhalten."_s
          : u"Beachten Sie bitte: Die Datenbank konnte nicht normal geöffnet werden. Die "
            u"Festplattensicherung wurde zurückgeschrieben. Diese wurde angelegt, als das Programm "
            u"das letzte Mal ordnungsgemäß beendet wurde und kann geringfügig veraltet sein. Bitte "
            u"prüfen Sie dies."_s;
  if (setAside.isEmpty()) return text;
  const QString kept = text + u" Die beschädigte Datenbank wurde unverändert als '"_s + setAside;
  // After a start whose check found the damage nothing was stored into it.
  if (foundAfterTheStart) return kept + u"' aufbewahrt."_s;
  // Only when the check after the start did not find the damage can stored changes exist solely in
  // the damaged file, so only here does the notice send staff to it.
  return kept + u"' aufbewahrt; Änderungen seit dem letzten ordnungsgemäßen Beenden sind nur dort "
                u"enthalten."_s;
}

void WriteBackNotices::TellFailed(const QString& why, const DbException& failure) {
  const FileFailure failed(failure, DatabaseFolderFile(ConfigRole::DatabaseFile));
  QString text =
      why + u" Die Festplattensicherung konnte nicht an ihre Stelle geschrieben werden"_s +
      failed.Because() + u". Die Datenbank und die Festplattensicherung bleiben, wie sie sind."_s;
  // Advice may be empty, and then no trailing blank is added; the whole message is then shown with
  // a single OK button.
  if (!failed.Advice().isEmpty()) text += u' ' + failed.Advice();
  MessageQuestion::Ask(text + u" Starten Sie TAVIK danach neu."_s, u"OK"_s);
}

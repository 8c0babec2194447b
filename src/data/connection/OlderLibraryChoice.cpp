#include "data/connection/OlderLibraryChoice.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "platform/FileIdentity.h"
#include "platform/FileMoves.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// "am 16.12.2026 um 18:54 Uhr".
QString LastChanged(const QString& path) {
  return QFileInfo(path).lastModified().toString(u"'am' dd.MM.yyyy 'um' HH:mm 'Uhr'"_s);
}

} // namespace

OlderLibraryChoice::Choice OlderLibraryChoice::Ask(const QString& database, const QString& copy,
                                                   const QString& aside) {
  const int answer = MessageQuestion::Ask(
      u"Die Datenbank '"_s + database + u"' (zuletzt geändert "_s + LastChanged(database) +
          u") ist ein älterer Stand als die Festplattensicherung '"_s + copy +
          u"' (zuletzt geändert "_s + LastChanged(copy) +
          u"), die TAVIK beim letzten Beenden angelegt hat. Vielleicht wurde sie von Hand oder "
          u"von einem Programm zum Abgleichen von Ordnern dorthin kopiert. Welche der beiden "
          u"Dateien ist die Datenbank? Die andere wird unverändert als '"_s +
          aside + u"' aufbewahrt."_s,
      u"TAVIK beenden"_s, u"Festplattensicherung"_s, u"ältere Datenbank"_s);
  if (answer == 2) return Choice::Copy;
  if (answer == 3) return Choice::Database;
  return Choice::End;
}

QString OlderLibraryChoice::AsideName(const QString& database) {
  const QFileInfo file(database);
  return file.dir().filePath(file.completeBaseName() + u"_nicht_gewaehlt."_s + file.suffix());
}

bool OlderLibraryChoice::KeepCopyAside(const QString& copy, const QString& aside) {
  if (MoveDatabaseFile(copy, aside)) {
    CopyRecord::Forget(copy);
    return true;
  }
  const FileFailure failure(FileFailure::OfLastFileStep(aside), aside);
  QString text = u"Die Festplattensicherung '"_s + copy + u"' konnte nicht als '"_s + aside +
                 u"' aufbewahrt werden"_s + failure.Because() +
                 u". Die Datenbank und die Festplattensicherung bleiben, wie sie sind."_s;
  if (!failure.Advice().isEmpty()) text += u' ' + failure.Advice();
  MessageQuestion::Ask(text, u"OK"_s);
  return false;
}

OlderLibraryChoice::Settled OlderLibraryChoice::Settle(const QString& database,
                                                       const QString& copy) {
  if (!CopyRecord::SawLaterState(database, copy)) return {};
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return {};
  const QString aside = FreeAsideName(AsideName(database));
  switch (Ask(database, copy, aside)) {
    case Choice::End:
      return {false, {}, {}};
    case Choice::Database:
      return {KeepCopyAside(copy, aside), {}, {}};
    case Choice::Copy:
      break;
  }
  const QString why =
      u"Die Datenbank '"_s + database + u"' ist ein älterer Stand als die Festplattensicherung."_s;
  const HardDiskCopy::WriteBackOutcome back =
      HardDiskCopy::WriteBack(database, copy, aside, FileIdentity::Of(database));
  switch (back.result) {
    case HardDiskCopy::WriteBackResult::WrittenBack:
    case HardDiskCopy::WriteBackResult::Replaced:
    case HardDiskCopy::WriteBackResult::OtherLibrary:
      // Another file has taken the name since: the open judges it.
      return {};
    case HardDiskCopy::WriteBackResult::Failed:
      return {false, why, back.failure};
    case HardDiskCopy::WriteBackResult::NoCopy:
    case HardDiskCopy::WriteBackResult::CopyDamaged:
      break;
  }
  MessageQuestion::Ask(why + u" Die Festplattensicherung ist jedoch beschädigt und kann sie nicht "
                             u"ersetzen. Die Datenbank und die Festplattensicherung bleiben, wie "
                             u"sie sind."_s,
                       u"OK"_s);
  return {false, {}, {}};
}

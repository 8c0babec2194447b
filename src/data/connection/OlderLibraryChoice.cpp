/*
 * Settle decides, before the open, between a library file and its hard-disk copy when the copy's
 * record says the copy holds later changes. It goes on only while this program claims the
 * database, then picks a free aside name and asks staff through Ask. Ending changes nothing.
 * Keeping the older database moves the copy aside through KeepCopyAside. Choosing the copy writes
 * it over the database through HardDiskCopy::WriteBack, and each of its outcomes becomes a
 * Settled. A default Settled (open true, no reason) lets the open go on.
 */
#include "data/connection/OlderLibraryChoice.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/LibraryFileLabel.h"
#include "platform/FileIdentity.h"
#include "platform/FileMoves.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

OlderLibraryChoice::Choice OlderLibraryChoice::Ask(const QString& database, const QString& copy,
                                                   const QString& aside) {
  // Which file holds the later changes is the record's word, not the files' times: a copy made by
  // hand or by a folder-syncing tool is changed later than the state it holds.
  const int answer = MessageQuestion::Ask(
      u"Die Datenbank "_s + LibraryFileLabel::Of(database) +
          u" ist ein älterer Stand als die Festplattensicherung "_s + LibraryFileLabel::Of(copy) +
          u": Nach dem Vermerk, den TAVIK beim letzten Beenden zur Festplattensicherung "
          u"angelegt hat, enthält die Festplattensicherung spätere Änderungen als die Datenbank. "
          u"Vielleicht wurde die Datenbank von Hand oder von einem Programm zum Abgleichen von "
          u"Ordnern dorthin kopiert. Mit 'Festplattensicherung' arbeitet TAVIK mit den späteren "
          u"Änderungen der Festplattensicherung weiter, und die ältere Datenbank wird unverändert "
          u"als '"_s +
          aside +
          u"' aufbewahrt. Mit 'ältere Datenbank' arbeitet TAVIK mit der älteren Datenbank "
          u"weiter, und die Festplattensicherung wird unverändert als '"_s +
          aside +
          u"' aufbewahrt. Mit 'TAVIK beenden' bleiben beide Dateien, wie sie sind, und TAVIK "
          u"fragt beim nächsten Start wieder."_s,
      u"TAVIK beenden"_s, u"Festplattensicherung"_s, u"ältere Datenbank"_s);
  // The answers follow the order of the buttons after the text: 2 is the hard-disk copy and 3 the
  // older database. Answer 1, and any other value, ends without changing either file.
  if (answer == 2) return Choice::Copy;
  if (answer == 3) return Choice::Database;
  return Choice::End;
}

QString OlderLibraryChoice::AsideName(const QString& database) {
  const QFileInfo file(database);
  // For example, "/data/tavik.db" gives "/data/tavik_nicht_gewaehlt.db". completeBaseName keeps
  // everything before the last dot, so "a.b.db" gives "a.b_nicht_gewaehlt.db".
  return file.dir().filePath(file.completeBaseName() + u"_nicht_gewaehlt."_s + file.suffix());
}

bool OlderLibraryChoice::KeepCopyAside(const QString& copy, const QString& aside) {
  if (MoveDatabaseFile(copy, aside)) {
    // The record is forgotten only once the copy has moved, so a copy that stays where it was
    // keeps its record and the next start judges it again.
    CopyRecord::Forget(copy);
    return true;
  }
  // The reason is taken from the last file step at aside, the place the move was writing to.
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
  // An empty Settled lets the open go on without asking. That happens when the record sees no
  // later state in the copy, or when this program does not hold the claim on the database.
  if (!CopyRecord::SawLaterState(database, copy)) return {};
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return {};
  // FreeAsideName numbers the name where a file already has it, so the file kept aside never
  // replaces another.
  const QString aside = FreeAsideName(AsideName(database));
  switch (Ask(database, copy, aside)) {
    case Choice::End:
      return {false, {}, {}};
    case Choice::Database:
      // A copy that could not move leaves both files unchanged; staff have already read why, so
      // the open gives up with no further reason.
      if (!KeepCopyAside(copy, aside)) return {false, {}, {}};
      MessageQuestion::Ask(u"TAVIK arbeitet mit der älteren Datenbank '"_s + database +
                               u"' weiter. Die Festplattensicherung wurde unverändert als '"_s +
                               aside +
                               u"' aufbewahrt; beim nächsten Beenden legt TAVIK eine neue an."_s,
                           u"OK"_s);
      return {};
    case Choice::Copy:
      break;
  }
  const QString why =
      u"Die Datenbank '"_s + database + u"' ist ein älterer Stand als die Festplattensicherung."_s;
  const HardDiskCopy::WriteBackOutcome back =
      HardDiskCopy::WriteBack(database, copy, aside, FileIdentity::Of(database));
  switch (back.result) {
    case HardDiskCopy::WriteBackResult::WrittenBack:
      MessageQuestion::Ask(u"TAVIK arbeitet mit der Festplattensicherung weiter; sie liegt jetzt "
                           u"unter '"_s +
                               database + u"'. Die ältere Datenbank wurde unverändert als '"_s +
                               back.setAside + u"' aufbewahrt."_s,
                           u"OK"_s);
      return {};
    case HardDiskCopy::WriteBackResult::Replaced:
    // Either outcome means the name no longer holds the file judged here, so nothing is reported
    // and the open goes on.
    case HardDiskCopy::WriteBackResult::OtherLibrary:
      // Another file has taken the name since: the open judges it.
      return {};
    case HardDiskCopy::WriteBackResult::Failed:
      // The open gives up and shows why together with the write-back's failure.
      return {false, why, back.failure};
    case HardDiskCopy::WriteBackResult::NoCopy:
    // Neither outcome can replace the database: both fall through to the notice below, and the
    // open gives up with both files unchanged.
    case HardDiskCopy::WriteBackResult::CopyDamaged:
      break;
  }
  MessageQuestion::Ask(why + u" Die Festplattensicherung ist jedoch beschädigt und kann sie nicht "
                             u"ersetzen. Die Datenbank und die Festplattensicherung bleiben, wie "
                             u"sie sind."_s,
                       u"OK"_s);
  return {false, {}, {}};
}

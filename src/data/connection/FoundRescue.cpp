#include "data/connection/FoundRescue.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/LibraryRescue.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/DbException.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/FileMoves.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Whether the rescue holds the copy's library as it was after the copy was written: the same
// library number, the file written later. Without a copy every rescue may hold the only rows
// left.
bool NewerThanTheCopy(const QString& rescue, const QString& copy) {
  const QFileInfo copyFile(copy);
  if (!copyFile.isFile() || copyFile.size() == 0) return true;
  const std::optional<LibraryStamp> ofCopy = LibraryStamp::OfFile(copy);
  const std::optional<LibraryStamp> ofRescue = LibraryStamp::OfFile(rescue);
  if (ofCopy && (!ofRescue || ofRescue->library != ofCopy->library)) return false;
  return QFileInfo(rescue).lastModified() > copyFile.lastModified();
}

// Whether the rescue is a sound library, judged without changing it: staff have not chosen yet.
bool Usable(const QString& rescue) {
  try {
    return LibraryVerdict::Of(rescue, LibraryVerdict::Mend::No) == LibraryVerdict::State::Sound;
  } catch (const DbException&) {
    // A rescue that cannot be read now is not offered; it stays, named.
    return false;
  }
}

// What the rescue is, as every notice about it begins.
QString Saved(const QString& database, const QString& rescue) {
  return u"Neben der Datenbank '"_s + database + u"' liegt die Datei '"_s + rescue +
         u"'. Darin hat TAVIK die Datenbank gerettet, als ihre Datei während der Arbeit gelöscht, "
         u"umbenannt oder ersetzt wurde"_s;
}

QString Found(const QString& database, const QString& rescue) {
  return Saved(database, rescue) +
         u"; sie ist neuer als die Festplattensicherung und kann Änderungen enthalten, die sonst "
         u"fehlen."_s;
}

// Whether the library under the name continues the rescue, by the state the last close recorded
// beside the copy: the rescue holds that state or an earlier one of the library (the close after
// it judged and copied everything the rescue holds), and the library under the name holds that
// state or a later one. The library then holds every change the rescue holds, however the files'
// times fall. Without a record nothing is known, and the rescue is offered.
bool ContinuedByTheLibrary(const QString& database, const QString& rescue, const QString& copy) {
  const std::optional<LibraryStamp> recorded = CopyRecord::Recorded(copy);
  const std::optional<LibraryStamp> library = LibraryStamp::OfFile(database);
  const std::optional<LibraryStamp> saved = LibraryStamp::OfFile(rescue);
  return recorded && library && saved && recorded->Continues(*saved) &&
         library->Continues(*recorded);
}

// Moves what the name holds to replaced and the rescue under the name; what staff read when
// that failed ("" when it was done). A file set aside whose rescue could not follow goes back.
QString PutInPlace(const QString& database, const QString& rescue, const QString& copy,
                   const QString& replaced) {
  // A rescue an earlier version saved counts its changes from 1 again.
  CopyRecord::CarryOn(rescue, copy);
  const bool hadDatabase = QFileInfo(database).isFile();
  if ((!hadDatabase || MoveDatabaseFile(database, replaced)) && MoveDatabaseFile(rescue, database))
    return QString();
  const FileFailure failure(FileFailure::OfLastFileStep(database), database);
  if (hadDatabase && !QFileInfo::exists(database)) MoveDatabaseFile(replaced, database);
  QString text = u"Die gerettete Datenbank '"_s + rescue + u"' konnte nicht unter '"_s + database +
                 u"' eingesetzt werden"_s + failure.Because() +
                 u". Beide Dateien bleiben, wie sie sind."_s;
  if (!failure.Advice().isEmpty()) text += u' ' + failure.Advice();
  return text;
}

// Kept aside while the name holds another library than the hard-disk copy: staff learn that the
// program works on that library now, and that the copy keeps its own unless they choose otherwise
// at the close.
void TellOtherLibraryUnderTheName(const QString& database, const QString& copy,
                                  const QString& rescue) {
  if (!CopyRecord::OfAnotherLibrary(database, copy)) return;
  MessageQuestion::Ask(u"Unter dem Namen '"_s + database +
                           u"' liegt eine andere Datenbank als in der Festplattensicherung '"_s +
                           copy +
                           u"'. TAVIK arbeitet jetzt mit dieser anderen Datenbank; die gerettete "
                           u"Datenbank bleibt unverändert unter '"_s +
                           rescue +
                           u"' erhalten. Die Festplattensicherung wird beim Beenden nicht durch "
                           u"eine Kopie der anderen Datenbank ersetzt, außer Sie wählen es dann "
                           u"ausdrücklich."_s,
                       u"OK"_s);
}

void OfferOne(const QString& database, const QString& copy, const QString& rescue) {
  if (ContinuedByTheLibrary(database, rescue, copy)) {
    // Named once: the close after this start refreshes the copy, which is then newer.
    MessageQuestion::Ask(Saved(database, rescue) +
                             u". Die Datenbank enthält alle Änderungen dieser Datei und spätere; "
                             u"TAVIK verwendet die Datei deshalb nicht, und sie bleibt unverändert "
                             u"erhalten."_s,
                         u"OK"_s);
    return;
  }
  if (!Usable(rescue)) {
    MessageQuestion::Ask(Found(database, rescue) +
                             u" Sie ist beschädigt und wird deshalb nicht verwendet; sie bleibt "
                             u"unverändert erhalten."_s,
                         u"OK"_s);
    return;
  }
  const QFileInfo file(database);
  const QString replaced = FreeAsideName(FoundRescue::ReplacedName(database));
  const QString keptAs = file.isFile()
                             ? u" Die Datei unter dem Namen der Datenbank wird dann als '"_s +
                                   replaced + u"' aufbewahrt."_s
                             : QString();
  if (MessageQuestion::Ask(Found(database, rescue) +
                               u" Soll TAVIK mit der geretteten Datenbank weiterarbeiten?"_s +
                               keptAs +
                               u" Wenn Sie 'Beiseite lassen' wählen, bleibt sie "
                               u"unverändert unter '"_s +
                               rescue + u"' erhalten."_s,
                           u"Beiseite lassen"_s, u"Verwenden"_s) != 2) {
    TellOtherLibraryUnderTheName(database, copy, rescue);
    return;
  }
  if (const QString failed = PutInPlace(database, rescue, copy, replaced); !failed.isEmpty())
    MessageQuestion::Ask(failed, u"OK"_s);
}

} // namespace

void FoundRescue::Offer(const QString& database, const QString& copy) {
  if (!LibraryRescue::AnyBeside(database)) return;
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return;
  LibraryRescue::RemoveLeftovers(database);
  for (const QString& rescue : LibraryRescue::SavedBeside(database))
    if (NewerThanTheCopy(rescue, copy)) OfferOne(database, copy, rescue);
}

QString FoundRescue::ReplacedName(const QString& database) {
  const QFileInfo file(database);
  return file.dir().filePath(file.completeBaseName() + u"_ersetzt."_s + file.suffix());
}

#include "data/connection/FoundRescue.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/LibraryFileLabel.h"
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

// What a rescue beside the name is to the library.
enum class RescueStanding {
  Offered,   // it may hold changes the library lacks: offered at every start until staff decide
  Continued, // the library holds every change of it: named once, left as it is
};

// Whether the rescue was written after the copy: a rescue the library continues is named until
// the close after that start has refreshed the copy.
bool NewerThanTheCopy(const QString& rescue, const QString& copy) {
  const QFileInfo copyFile(copy);
  if (!copyFile.isFile() || copyFile.size() == 0) return true;
  return QFileInfo(rescue).lastModified() > copyFile.lastModified();
}

// The rescue judged against the library under the name, or where the name holds none, the copy
// the open then writes back. Only a rescue this program noted as it saved it (its bytes as noted,
// LibraryRescue::IsAsSaved) went on from the library's change counter: the library continues it
// when it holds the state the last close recorded, or without a record its own state, and that
// state holds the rescue's. Any other rescue may hold the only rows of a day: another library's
// (or one of a library without a number), one an earlier version saved (its counter counted from
// 1 again, which the library's always passes), one changed since, and one staff left aside.
RescueStanding JudgeRescue(const QString& database, const QString& rescue, const QString& copy) {
  const std::optional<LibraryStamp> underTheName = LibraryStamp::OfFile(database);
  const std::optional<LibraryStamp> library =
      underTheName ? underTheName : LibraryStamp::OfFile(copy);
  const std::optional<LibraryStamp> saved = LibraryStamp::OfFile(rescue);
  if (!library || !saved || saved->library == 0 || saved->library != library->library ||
      !LibraryRescue::IsAsSaved(rescue))
    return RescueStanding::Offered;
  const std::optional<LibraryStamp> recorded = CopyRecord::Recorded(copy);
  const LibraryStamp state =
      recorded && recorded->library == library->library ? *recorded : *library;
  return state.Continues(*saved) && library->Continues(state) ? RescueStanding::Continued
                                                              : RescueStanding::Offered;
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

// What the rescue is, as every notice about it begins, naming both files' schools and days.
QString Saved(const QString& database, const QString& rescue) {
  return u"Neben der Datenbank "_s + LibraryFileLabel::Of(database) + u" liegt die Datei "_s +
         LibraryFileLabel::Of(rescue) +
         u". Darin hat TAVIK die Datenbank gerettet, als ihre Datei während der Arbeit gelöscht, "
         u"umbenannt oder ersetzt wurde"_s;
}

QString Found(const QString& database, const QString& rescue) {
  return Saved(database, rescue) + u"; sie kann Änderungen enthalten, die sonst fehlen."_s;
}

// Moves what the name holds to replaced and the rescue under the name; what staff read when
// that failed ("" when it was done). A file set aside whose rescue could not follow goes back.
QString PutInPlace(const QString& database, const QString& rescue, const QString& copy,
                   const QString& replaced) {
  // A rescue an earlier version saved counts its changes from 1 again.
  CopyRecord::CarryOn(rescue, copy);
  const bool hadDatabase = QFileInfo(database).isFile();
  if ((!hadDatabase || MoveDatabaseFile(database, replaced)) &&
      MoveDatabaseFile(rescue, database)) {
    CopyRecord::Forget(rescue);
    // The copy belongs to the library taken from now on.
    CopyRecord::Renew(copy, database);
    return QString();
  }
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

void OfferRescue(const QString& database, const QString& copy, const QString& rescue) {
  if (!Usable(rescue)) {
    MessageQuestion::Ask(Found(database, rescue) +
                             u" Sie ist beschädigt und wird deshalb nicht verwendet; sie bleibt "
                             u"unverändert erhalten."_s,
                         u"OK"_s);
    return;
  }
  const bool hadDatabase = QFileInfo(database).isFile();
  const QString replaced = FreeAsideName(FoundRescue::ReplacedName(database));
  const QString keptAs = hadDatabase ? u", und die Datei unter dem Namen der Datenbank wird "
                                       u"unverändert als '"_s +
                                           replaced + u"' aufbewahrt"_s
                                     : QString();
  if (MessageQuestion::Ask(Found(database, rescue) +
                               u" Soll TAVIK mit der geretteten Datenbank weiterarbeiten? Mit "
                               u"'Verwenden' tritt sie an die Stelle der Datenbank"_s +
                               keptAs +
                               u". Mit 'Beiseite lassen' bleibt sie unverändert unter '"_s +
                               rescue +
                               u"' erhalten, und TAVIK nennt sie beim nächsten Start wieder."_s,
                           u"Beiseite lassen"_s, u"Verwenden"_s) != 2) {
    // Left aside by staff, it is offered again at every start, whatever the library does later.
    CopyRecord::Forget(rescue);
    TellOtherLibraryUnderTheName(database, copy, rescue);
    return;
  }
  if (const QString failed = PutInPlace(database, rescue, copy, replaced); !failed.isEmpty())
    MessageQuestion::Ask(failed, u"OK"_s);
}

void NameRescue(const QString& database, const QString& copy, const QString& rescue) {
  switch (JudgeRescue(database, rescue, copy)) {
    case RescueStanding::Offered:
      OfferRescue(database, copy, rescue);
      return;
    case RescueStanding::Continued:
      // Named once: the close after this start refreshes the copy, which is then newer.
      if (NewerThanTheCopy(rescue, copy))
        MessageQuestion::Ask(Saved(database, rescue) +
                                 u". Die Datenbank enthält alle Änderungen dieser Datei und "
                                 u"spätere; TAVIK verwendet die Datei deshalb nicht, und sie "
                                 u"bleibt unverändert erhalten."_s,
                             u"OK"_s);
      return;
  }
}

} // namespace

void FoundRescue::Offer(const QString& database, const QString& copy) {
  if (!LibraryRescue::AnyBeside(database)) return;
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return;
  LibraryRescue::RemoveLeftovers(database);
  for (const QString& rescue : LibraryRescue::SavedBeside(database))
    NameRescue(database, copy, rescue);
}

QString FoundRescue::ReplacedName(const QString& database) {
  const QFileInfo file(database);
  return file.dir().filePath(file.completeBaseName() + u"_ersetzt."_s + file.suffix());
}

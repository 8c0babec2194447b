#include "data/connection/FoundRescue.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryRescue.h"
#include "data/connection/LibraryStamp.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/DbException.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Kind = KeptAsideFiles::Kind;
using File = KeptAsideFiles::File;

// The library a kept file is judged against: the one under the name, or where the name holds
// none, the copy the open then writes back.
QString LibraryOf(const QString& database, const QString& copy) {
  return QFileInfo::exists(database) ? database : copy;
}

// A rescue this program noted as it saved it (its bytes as noted, LibraryRescue::IsAsSaved) went
// on from the library's change counter: the library continues it when it holds the state the
// last close recorded, or without a record its own state, and that state holds the rescue's.
bool ContinuedByItsCounter(const QString& library, const QString& rescue, const QString& copy) {
  const std::optional<LibraryStamp> now = LibraryStamp::OfFile(library);
  const std::optional<LibraryStamp> saved = LibraryStamp::OfFile(rescue);
  if (!now || !saved || saved->library == 0 || saved->library != now->library ||
      !LibraryRescue::IsAsSaved(rescue))
    return false;
  const std::optional<LibraryStamp> recorded = CopyRecord::Recorded(copy);
  const LibraryStamp state = recorded && recorded->library == now->library ? *recorded : *now;
  return state.Continues(*saved) && now->Continues(state);
}

// Whether the file is a sound library, judged without changing it: staff have not chosen yet.
bool Usable(const QString& path) {
  try {
    return LibraryVerdict::Of(path, LibraryVerdict::Mend::No) == LibraryVerdict::State::Sound;
  } catch (const DbException&) {
    // A file that cannot be read now is not offered; it stays, named.
    return false;
  }
}

// What the file is, as every notice about it begins, naming both files.
QString Kept(const QString& database, const File& file) {
  QString text = u"Neben der Datenbank "_s + LibraryFileLabel::Of(database) +
                 u" liegt die Datei "_s + LibraryFileLabel::Of(file.path) + u". Darin hat TAVIK "_s;
  switch (file.kind) {
    case Kind::Rescue:
      return text + u"die Datenbank gerettet, als ihre Datei während der Arbeit gelöscht, "
                    u"umbenannt oder ersetzt wurde"_s;
    case Kind::Replaced:
      return text + u"die Datei aufbewahrt, die unter dem Namen der Datenbank lag, als eine "
                    u"andere Datei an ihre Stelle trat"_s;
    case Kind::NotChosen:
    case Kind::Damaged:
      break;
  }
  return text + u"die Datei aufbewahrt, die beim Start nicht als Datenbank gewählt wurde"_s;
}

// Moves what the name holds to replaced and the file under the name; what staff read when that
// failed ("" when it was done). A file set aside whose replacement could not follow goes back.
QString PutInPlace(const QString& database, const File& file, const QString& copy,
                   const QString& replaced) {
  // A rescue an earlier version saved counts its changes from 1 again.
  CopyRecord::CarryOn(file.path, copy);
  const bool hadDatabase = QFileInfo(database).isFile();
  if ((!hadDatabase || MoveDatabaseFile(database, replaced)) &&
      MoveDatabaseFile(file.path, database)) {
    CopyRecord::Forget(file.path);
    KeptAsideFiles::ForgetAnswer(file.path);
    // The copy stays its own library's: another library's file taken gets it only when staff
    // choose so at the close.
    if (WhoseLibrary::UnderTheName(database, copy) == WhoseLibrary::Name::Its)
      CopyRecord::Renew(copy, database);
    return QString();
  }
  const FileFailure failure(FileFailure::OfLastFileStep(database), database);
  if (hadDatabase && !QFileInfo::exists(database)) MoveDatabaseFile(replaced, database);
  QString text = u"Die Datei '"_s + file.path + u"' konnte nicht unter '"_s + database +
                 u"' eingesetzt werden"_s + failure.Because() +
                 u". Beide Dateien bleiben, wie sie sind."_s;
  if (!failure.Advice().isEmpty()) text += u' ' + failure.Advice();
  return text;
}

// What becomes of the file under the name when staff take the kept file: kept aside, and where it
// holds changes the kept file lacks, said to be their only place.
QString WhatTheNameKeeps(const QString& database, const File& file, const QString& replaced) {
  if (!QFileInfo(database).isFile()) return QString();
  QString text = u", und die Datei unter dem Namen der Datenbank wird unverändert als '"_s +
                 replaced + u"' aufbewahrt"_s;
  if (WhoseLibrary::Replacing(database, file.path) != WhoseLibrary::Loss::Nothing)
    text += u". Sie enthält Änderungen, die in '"_s + file.path +
            u"' fehlen; diese sind dann nur noch in '"_s + replaced +
            u"' erhalten, die Sie in der Systemverwaltung unter 'Aufbewahrte Dateien' finden"_s;
  return text;
}

// What staff read of the copy when they take another library's file. Where the file under the
// name, kept aside then, holds everything the copy holds, the close replaces the copy unasked.
QString WhatTheCopyKeeps(const QString& database, const File& file, const QString& copy) {
  if (!QFileInfo(copy).isFile() ||
      WhoseLibrary::Between(file.path, copy) == WhoseLibrary::Kin::Same ||
      WhoseLibrary::CopyOwner(copy, database) == 0 ||
      (QFileInfo(database).isFile() &&
       WhoseLibrary::Replacing(copy, database) == WhoseLibrary::Loss::Nothing))
    return QString();
  return u" Die Festplattensicherung "_s + LibraryFileLabel::Of(copy) +
         u" bleibt, wie sie ist; TAVIK fragt beim Beenden, ob sie ersetzt werden soll."_s;
}

// What the kept file holds that the library lacks (loss: what the library would lose were the
// file not taken), as the offer says it.
QString WhatItHolds(const QString& database, WhoseLibrary::Loss loss) {
  const QString library =
      QFileInfo::exists(database) ? u"der Datenbank"_s : u"der Festplattensicherung"_s;
  switch (loss) {
    case WhoseLibrary::Loss::OtherLibrary:
      return u"; sie enthält eine andere Datenbank."_s;
    case WhoseLibrary::Loss::Branch:
    case WhoseLibrary::Loss::OlderState:
      return u"; sie enthält Änderungen, die in "_s + library + u" fehlen."_s;
    case WhoseLibrary::Loss::Nothing:
    case WhoseLibrary::Loss::Unknown:
      break;
  }
  return u"; sie kann Änderungen enthalten, die sonst fehlen."_s;
}

bool OfferFile(const QString& database, const QString& copy, const File& file,
               WhoseLibrary::Loss loss) {
  const QString kept = Kept(database, file);
  if (!Usable(file.path)) {
    MessageQuestion::Ask(kept +
                             u"; sie kann Änderungen enthalten, die sonst fehlen. Sie ist "
                             u"beschädigt und wird deshalb nicht verwendet; sie bleibt unverändert "
                             u"erhalten."_s,
                         u"OK"_s);
    // Named once: staff find it in the system administration.
    KeptAsideFiles::Answer(file.path);
    return false;
  }
  const QString replaced = KeptAsideFiles::FreeName(database, Kind::Replaced);
  const QString it =
      file.kind == Kind::Rescue ? u"der geretteten Datenbank"_s : u"der Datenbank dieser Datei"_s;
  if (MessageQuestion::Ask(kept + WhatItHolds(database, loss) + u" Soll TAVIK mit "_s + it +
                               u" weiterarbeiten? Mit 'Verwenden' tritt sie an die Stelle der "
                               u"Datenbank"_s +
                               WhatTheNameKeeps(database, file, replaced) + u'.' +
                               WhatTheCopyKeeps(database, file, copy) +
                               u" Mit 'Beiseite lassen' bleibt sie unverändert; TAVIK fragt "
                               u"erst wieder, wenn sie sich ändert (Systemverwaltung, "
                               u"'Aufbewahrte Dateien')."_s,
                           u"Beiseite lassen"_s, u"Verwenden"_s, QString(),
                           MessageQuestion::Escape::FirstAnswer) != 2) {
    KeptAsideFiles::Answer(file.path);
    return false;
  }
  if (const QString failed = PutInPlace(database, file, copy, replaced); !failed.isEmpty()) {
    MessageQuestion::Ask(failed, u"OK"_s);
    return false;
  }
  // Staff chose it at a question that named what the name held and where it goes.
  if (QFileInfo::exists(replaced)) KeptAsideFiles::Answer(replaced);
  return true;
}

// A rescue an earlier version saved carries no history, and its change counter began from 1
// again: its number and count tell nothing of what the library holds.
bool UnrecordedRescue(const File& file) {
  if (file.kind != Kind::Rescue) return false;
  const std::optional<LibraryHistory> history = LibraryHistory::Of(file.path);
  return history && !history->Recorded();
}

bool NameFile(const QString& database, const QString& copy, const File& file) {
  // An empty file holds no library, nor does a damaged one the program could use; one staff
  // answered for stays quiet until it changes.
  if (file.kind == Kind::Damaged || QFileInfo(file.path).size() == 0 ||
      KeptAsideFiles::Answered(file.path))
    return false;
  const QString library = LibraryOf(database, copy);
  if (file.kind == Kind::Rescue && ContinuedByItsCounter(library, file.path, copy)) return false;
  // Offered only where the library lacks, by fact, what the file holds.
  WhoseLibrary::Loss loss = WhoseLibrary::Replacing(file.path, library);
  if (loss == WhoseLibrary::Loss::Nothing && UnrecordedRescue(file) &&
      !WhoseLibrary::HoldsNothing(file.path))
    loss = WhoseLibrary::Loss::Unknown;
  if (loss == WhoseLibrary::Loss::Nothing) return false;
  return OfferFile(database, copy, file, loss);
}

} // namespace

bool FoundRescue::Offer(const QString& database, const QString& copy) {
  if (!KeptAsideFiles::AnyBeside(database)) return false;
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return false;
  LibraryRescue::RemoveLeftovers(database);
  bool taken = false;
  for (const File& file : KeptAsideFiles::Beside(database))
    taken = NameFile(database, copy, file) || taken;
  return taken;
}

QString FoundRescue::Take(const QString& database, const QString& copy, const QString& file,
                          QString& replaced) {
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed)
    return u"Die Datei '"_s + file +
           u"' wurde nicht verwendet, weil ein anderer Arbeitsplatz die Datenbank benutzt."_s;
  replaced = KeptAsideFiles::FreeName(database, Kind::Replaced);
  const QString failed = PutInPlace(database, {file, Kind::Rescue}, copy, replaced);
  // Staff chose it in the list that named both files.
  if (failed.isEmpty() && QFileInfo::exists(replaced)) KeptAsideFiles::Answer(replaced);
  return failed;
}

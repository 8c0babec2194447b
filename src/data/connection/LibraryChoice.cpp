#include "data/connection/LibraryChoice.h"

#include "common/MessageQuestion.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/CopyWriteBack.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/FileFailure.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryStamp.h"
#include "platform/FileIdentity.h"
#include "platform/FileMoves.h"

using namespace Qt::StringLiterals;

namespace {

using Name = WhoseLibrary::Name;

// How the file under the name is called in what staff read (after "mit").
QString TheFile(Name name) {
  return name == Name::OlderState ? u"der älteren Datenbank"_s : u"der Datei unter dem Namen"_s;
}

} // namespace

LibraryChoice::Choice LibraryChoice::Ask(const QString& database, const QString& copy,
                                         const QString& aside, Name name) {
  // Which file holds the later changes is the record's word, not the files' times: a copy made by
  // hand or by a folder-syncing tool is changed later than the state it holds.
  const QString what = name == Name::OlderState
                           ? QString(u"Die Datenbank "_s + LibraryFileLabel::Of(database) +
                                     u" ist ein älterer Stand als die Festplattensicherung "_s)
                           : u"Unter dem Namen der Datenbank liegt "_s +
                                 LibraryFileLabel::Of(database) + u", "_s +
                                 WhoseLibrary::Described(WhoseLibrary::LossOf(name)) +
                                 u" als in der Festplattensicherung "_s;
  const QString other = name == Name::OlderState ? u"ältere Datenbank"_s : u"andere Datenbank"_s;
  const int answer = MessageQuestion::Ask(
      what + LibraryFileLabel::Of(copy) + u", die TAVIK beim letzten Beenden angelegt hat."_s +
          u" Mit 'Festplattensicherung' arbeitet TAVIK mit der Festplattensicherung weiter, mit '"_s +
          other + u"' mit "_s + TheFile(name) +
          u". Die Datei, die Sie nicht wählen, bleibt unverändert als '"_s + aside +
          u"' erhalten. Mit 'TAVIK beenden' bleibt alles, wie es ist."_s,
      u"TAVIK beenden"_s, u"Festplattensicherung"_s, other, MessageQuestion::Escape::FirstAnswer);
  if (answer == 2) return Choice::Copy;
  if (answer == 3) return Choice::Database;
  return Choice::End;
}

bool LibraryChoice::KeepCopyAside(const QString& copy, const QString& aside) {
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

LibraryChoice::Settled LibraryChoice::Settle(const QString& database, const QString& copy) {
  const Name name = WhoseLibrary::UnderTheName(database, copy);
  // The library the program itself left under the name at its last close (or put there at an
  // install) is its own: a copy that lacks it was kept so by staff's answer at that close, which
  // asks again.
  if (name == Name::Its || CopyRecord::LeftUnderTheName(database, copy)) return {};
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) return {};
  const QString aside = KeptAsideFiles::FreeName(database, KeptAsideFiles::Kind::NotChosen);
  switch (Ask(database, copy, aside, name)) {
    case Choice::End:
      return {false, {}, {}};
    case Choice::Database:
      if (!KeepCopyAside(copy, aside)) return {false, {}, {}};
      // Kept by staff's choice at a question that named it: the start does not offer it again.
      KeptAsideFiles::Answer(aside);
      MessageQuestion::Ask(u"TAVIK arbeitet mit "_s + TheFile(name) + u" '"_s + database +
                               u"' weiter. Die Festplattensicherung wurde unverändert als '"_s +
                               aside +
                               u"' aufbewahrt; beim nächsten Beenden legt TAVIK eine neue an."_s,
                           u"OK"_s);
      return {};
    case Choice::Copy:
      break;
  }
  const QString why = name == Name::OlderState
                          ? u"Die Datenbank '"_s + database +
                                u"' ist ein älterer Stand als die Festplattensicherung."_s
                          : u"Unter dem Namen der Datenbank '"_s + database +
                                u"' liegt nicht die Datenbank der Festplattensicherung."_s;
  // Staff chose the copy knowing whose library each file holds.
  const CopyWriteBack::Outcome back = CopyWriteBack::Run(
      database, copy, aside, FileIdentity::Of(database), [](WhoseLibrary::Kin) { return true; });
  switch (back.result) {
    case CopyWriteBack::Result::WrittenBack:
      if (!back.setAside.isEmpty()) KeptAsideFiles::Answer(back.setAside);
      MessageQuestion::Ask(u"TAVIK arbeitet mit der Festplattensicherung weiter; sie liegt jetzt "
                           u"unter '"_s +
                               database + u"'. "_s +
                               (name == Name::OlderState ? u"Die ältere Datenbank"_s
                                                         : u"Die Datei, die dort lag,"_s) +
                               u" wurde unverändert als '"_s + back.setAside + u"' aufbewahrt."_s,
                           u"OK"_s);
      return {};
    case CopyWriteBack::Result::Replaced:
    case CopyWriteBack::Result::OtherLibrary:
      // Another file has taken the name since: the open judges it.
      return {};
    case CopyWriteBack::Result::Failed:
      return {false, why, back.failure};
    case CopyWriteBack::Result::NoCopy:
    case CopyWriteBack::Result::CopyDamaged:
      break;
  }
  MessageQuestion::Ask(why + u" Die Festplattensicherung ist jedoch beschädigt und kann sie nicht "
                             u"ersetzen. Die Datenbank und die Festplattensicherung bleiben, wie "
                             u"sie sind."_s,
                       u"OK"_s);
  return {false, {}, {}};
}

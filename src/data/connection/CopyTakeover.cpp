#include "data/connection/CopyTakeover.h"

#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/WhoseLibrary.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The sound files kept aside beside the database that hold everything the copy holds: replacing
// the copy then loses nothing. A damaged one keeps nothing.
QStringList KeptFilesHoldingTheCopy(const QString& database, const QString& copy) {
  QStringList kept;
  for (const KeptAsideFiles::File& file : KeptAsideFiles::Beside(database))
    if (WhoseLibrary::Replacing(copy, file.path) == WhoseLibrary::Loss::Nothing &&
        HardDiskCopy::IsSound(file.path))
      kept << u'\'' + file.path + u'\'';
  return kept;
}

bool Ask(const QString& database, const QString& copy, const CopyTakeover::Way& way,
         WhoseLibrary::Name name, const QString& copyAside) {
  const bool refresh = way.step == CopyTakeover::Step::Refresh;
  QString text = u"Die Datenbank "_s + LibraryFileLabel::Of(database) + u" ist "_s +
                 WhoseLibrary::Described(WhoseLibrary::LossOf(name)) +
                 u" als die in der Festplattensicherung "_s + LibraryFileLabel::Of(copy) + u". "_s;
  text += refresh ? u"Mit 'Ja' wird die Festplattensicherung durch eine Kopie dieser Datenbank "
                    u"ersetzt; die Datenbank bleibt, wie sie ist."_s
                  : u"Mit 'Ja' tritt diese Datenbank an die Stelle der Festplattensicherung."_s;
  text += u" Die bisherige Festplattensicherung wird dann unverändert als '"_s + copyAside +
          u"' aufbewahrt; Sie finden sie in der Systemverwaltung unter 'Aufbewahrte Dateien'."_s;
  if (refresh)
    text += way.compactionDue
                ? u" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, die "
                  u"Datenbank wird nicht komprimiert, und TAVIK fragt beim nächsten Beenden "
                  u"wieder."_s
                : u" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, und TAVIK "
                  u"fragt beim nächsten Beenden wieder."_s;
  else
    text += u" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, und die Datenbank "
            u"wird unverändert als '"_s +
            way.aside + u"' aufbewahrt."_s;
  if (!way.goesOn.isEmpty()) text += u' ' + way.goesOn;
  return MessageQuestion::Ask(text, u"Nein"_s, u"Ja"_s, QString(),
                              MessageQuestion::Escape::FirstAnswer) == 2;
}

// Keeps the copy aside before another library, or a state that does not continue it, takes its
// place; false (staff told why) when it could not be moved.
bool KeepCopyAside(const QString& copy, const QString& aside) {
  if (!QFileInfo::exists(copy)) return true;
  if (!MoveDatabaseFile(copy, aside)) {
    const FileFailure failure(FileFailure::OfLastFileStep(aside), aside);
    MessageQuestion::Ask(failure.Sentence(u"Die Festplattensicherung '"_s + copy +
                                          u"' konnte nicht als '"_s + aside +
                                          u"' aufbewahrt werden"_s) +
                             u" Sie bleibt, wie sie ist."_s,
                         u"OK"_s);
    return false;
  }
  CopyRecord::Forget(copy);
  KeptAsideFiles::Answer(aside);
  return true;
}

} // namespace

bool CopyTakeover::Allowed(const QString& database, const QString& copy, const Way& way,
                           QString* why, ProgressDisplay* progress) {
  const QString keptAside =
      u"Die Festplattensicherung bleibt erhalten, und die bisherige Datenbank "
      u"wurde unverändert als '"_s +
      way.aside + u"' aufbewahrt."_s;
  const WhoseLibrary::Name name = WhoseLibrary::UnderTheName(database, copy);
  // An older state of the library never takes the place of the newer copy: the open asks staff
  // first, unless another program held the library then.
  if (name == WhoseLibrary::Name::OlderState) {
    if (why)
      *why =
          way.step == Step::Refresh
              ? u"Die Festplattensicherung konnte nicht erneuert werden, weil die Datenbank ein "
                u"älterer Stand als die Festplattensicherung ist. Die bisherige "
                u"Festplattensicherung bleibt erhalten."_s
              : u"Die bisherige Datenbank war ein älterer Stand als die Festplattensicherung. "_s +
                    keptAside;
    return false;
  }
  // What the copy holds is kept elsewhere: replacing it loses nothing.
  if (name == WhoseLibrary::Name::Its || !KeptFilesHoldingTheCopy(database, copy).isEmpty())
    return true;
  if (progress) progress->Close();
  const QString copyAside = KeptAsideFiles::FreeName(database, KeptAsideFiles::Kind::Replaced);
  if (Ask(database, copy, way, name, copyAside) && KeepCopyAside(copy, copyAside)) return true;
  if (why && way.step == Step::Rotation) *why = keptAside;
  return false;
}

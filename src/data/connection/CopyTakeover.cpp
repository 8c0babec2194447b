#include "data/connection/CopyTakeover.h"

#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/WhoseLibrary.h"

using namespace Qt::StringLiterals;

namespace {

// The sound files kept aside beside the database that hold the library the copy belongs to: the
// question says that they stay. A damaged one keeps nothing.
QStringList KeptFilesOfTheCopysLibrary(const QString& database, const QString& copy) {
  QStringList kept;
  for (const KeptAsideFiles::File& file : KeptAsideFiles::Beside(database))
    if (WhoseLibrary::Between(file.path, copy) == WhoseLibrary::Kin::Same &&
        HardDiskCopy::IsSound(file.path))
      kept << u'\'' + file.path + u'\'';
  return kept;
}

bool Ask(const QString& database, const QString& copy, const CopyTakeover::Way& way,
         WhoseLibrary::Kin kin) {
  const bool refresh = way.step == CopyTakeover::Step::Refresh;
  QString text = u"Die Datenbank "_s + LibraryFileLabel::Of(database) + u" ist "_s +
                 WhoseLibrary::AnotherLibrary(kin) + u" als die in der Festplattensicherung "_s +
                 LibraryFileLabel::Of(copy) + u". "_s;
  text += refresh ? u"Mit 'Ja' wird die Festplattensicherung durch eine Kopie dieser Datenbank "
                    u"ersetzt; die Datenbank bleibt, wie sie ist."_s
                  : u"Mit 'Ja' tritt diese Datenbank an die Stelle der Festplattensicherung."_s;
  if (const QStringList kept = KeptFilesOfTheCopysLibrary(database, copy); !kept.isEmpty())
    text += u" Die Datenbank der Festplattensicherung ist dann nur noch in "_s +
            kept.join(u", "_s) +
            u" erhalten, die TAVIK bei jedem Start nennt, bis Sie sie verwenden oder "
            u"entfernen."_s;
  else
    text += u" Die Datenbank der bisherigen Festplattensicherung ist dann nicht mehr "
            u"vorhanden."_s;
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
  return MessageQuestion::Ask(text, u"Nein"_s, u"Ja"_s) == 2;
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
  if (name == WhoseLibrary::Name::Its) return true;
  if (progress) progress->Close();
  if (Ask(database, copy, way,
          name == WhoseLibrary::Name::Another ? WhoseLibrary::Kin::Other
                                              : WhoseLibrary::Kin::CannotTell))
    return true;
  if (why && way.step == Step::Rotation) *why = keptAside;
  return false;
}

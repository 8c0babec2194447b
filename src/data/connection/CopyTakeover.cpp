#include "data/connection/CopyTakeover.h"

#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryRescue.h"
#include "data/connection/LibraryStamp.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The rescues beside the database that hold the library the copy belongs to: the question says
// that they stay.
QStringList RescuesOfTheCopysLibrary(const QString& database, const QString& copy) {
  QStringList rescues;
  const uint32_t owner = CopyRecord::Owner(copy, database);
  for (const QString& rescue : LibraryRescue::SavedBeside(database)) {
    const std::optional<LibraryStamp> saved = LibraryStamp::OfFile(rescue);
    if (saved && saved->library == owner) rescues << u'\'' + rescue + u'\'';
  }
  return rescues;
}

bool Ask(const QString& database, const QString& copy, CopyTakeover::Step step,
         const QString& aside) {
  const bool refresh = step == CopyTakeover::Step::Refresh;
  QString text = u"Die Datenbank "_s + LibraryFileLabel::Of(database) +
                 u" ist eine andere Datenbank als die in der Festplattensicherung "_s +
                 LibraryFileLabel::Of(copy) + u". "_s;
  text += refresh ? u"Mit 'Ja' wird die Festplattensicherung durch eine Kopie dieser Datenbank "
                    u"ersetzt; die Datenbank bleibt, wie sie ist."_s
                  : u"Mit 'Ja' tritt diese Datenbank an die Stelle der Festplattensicherung."_s;
  if (const QStringList rescues = RescuesOfTheCopysLibrary(database, copy); !rescues.isEmpty())
    text += u" Die Datenbank der Festplattensicherung ist dann nur noch in "_s +
            rescues.join(u", "_s) +
            u" erhalten, die TAVIK bei jedem Start nennt, bis Sie sie verwenden oder "
            u"entfernen."_s;
  else
    text += u" Die Datenbank der bisherigen Festplattensicherung ist dann nicht mehr "
            u"vorhanden."_s;
  text += refresh ? u" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, und "
                    u"TAVIK fragt beim nächsten Beenden wieder."_s
                  : u" Mit 'Nein' bleibt die Festplattensicherung unverändert erhalten, und die "
                    u"Datenbank wird unverändert als '"_s +
                        aside + u"' aufbewahrt."_s;
  return MessageQuestion::Ask(text, u"Nein"_s, u"Ja"_s) == 2;
}

} // namespace

bool CopyTakeover::Allowed(const QString& database, const QString& copy, Step step,
                           const QString& aside, QString* why, ProgressDisplay* progress) {
  const QString keptAside = u"Die Festplattensicherung bleibt erhalten, und die bisherige Datenbank "
                            u"wurde unverändert als '"_s +
                            aside + u"' aufbewahrt."_s;
  // An older state of the library never takes the place of the newer copy: the open asks staff
  // first, unless another program held the library then.
  if (CopyRecord::SawLaterState(database, copy)) {
    if (why)
      *why = step == Step::Refresh
                 ? u"Die Festplattensicherung konnte nicht erneuert werden, weil die Datenbank ein "
                   u"älterer Stand als die Festplattensicherung ist. Die bisherige "
                   u"Festplattensicherung bleibt erhalten."_s
                 : u"Die bisherige Datenbank war ein älterer Stand als die Festplattensicherung. "_s +
                       keptAside;
    return false;
  }
  if (!CopyRecord::OfAnotherLibrary(database, copy)) return true;
  if (progress) progress->Close();
  if (Ask(database, copy, step, aside)) return true;
  if (why && step == Step::Rotation) *why = keptAside;
  return false;
}

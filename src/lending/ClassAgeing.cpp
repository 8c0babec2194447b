#include "lending/ClassAgeing.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "lending/NameCollation.h"

#include <QList>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

struct ClassRename {
  QString from;
  QString to;
};

// Both names are bound: a class such as "d'Art" is renamed like any other.
void RenameClassRows(Database& db, const QString& from, const QString& to) {
  db.Execute(u"UPDATE UsersTab SET [Group]=? WHERE [Group]=?"_s, {DbValue(to), DbValue(from)});
}

// True when another pending rename still has to move away from the name target. Names are
// compared as the rename's statement compares them: "7A" is still held by a class "7a".
bool ClassNameStillTaken(const QList<ClassRename>& pending, qsizetype self, const QString& target) {
  for (qsizetype j = 0; j < pending.size(); ++j) {
    if (j != self && CollateNames(pending[j].from, target) == 0) return true;
  }
  return false;
}

// A name no typed class can have: designations hold no control characters.
QString TemporaryClassName(qsizetype index) { return u"\u0001Klasse"_s + QString::number(index); }

} // namespace

bool ClassAgeing::Rename(Database& db, const QStringList& oldNames, const QStringList& newNames) {
  QList<ClassRename> pending;
  for (qsizetype i = 0; i < oldNames.size() && i < newNames.size(); ++i) {
    if (!newNames[i].isEmpty() && newNames[i] != oldNames[i])
      pending.append({oldNames[i], newNames[i]});
  }
  if (pending.isEmpty()) return true;
  return AtomicWrite::Run(db, [&] {
    while (!pending.isEmpty()) {
      bool renamed = false;
      for (qsizetype i = 0; i < pending.size();) {
        if (ClassNameStillTaken(pending, i, pending[i].to)) {
          ++i;
          continue;
        }
        RenameClassRows(db, pending[i].from, pending[i].to);
        pending.removeAt(i);
        renamed = true;
      }
      if (renamed) continue;
      // Every class left waits for another one: they form cycles. Each moves to a temporary
      // name first, so that the next pass gives every class its new name.
      for (qsizetype i = 0; i < pending.size(); ++i) {
        const QString temporary = TemporaryClassName(i);
        RenameClassRows(db, pending[i].from, temporary);
        pending[i].from = temporary;
      }
    }
    return true;
  });
}

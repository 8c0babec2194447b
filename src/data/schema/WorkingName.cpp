/*
 * Finds a table name that no object other than a trigger holds, in the file or among the
 * connection's temporary objects, in any letter case, by testing base and then numbered variants.
 */
#include "data/schema/WorkingName.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"

using namespace Qt::StringLiterals;

namespace {

// Triggers have names of their own: a table may share one with a trigger.
bool IsTaken(Database& db, const QString& name) {
  // Both catalogs are searched, so a temporary object also blocks the name, and NOCASE makes
  // "work" block "Work".
  Statement taken(db,
                  u"SELECT 1 FROM (SELECT type, name FROM sqlite_master UNION ALL SELECT type, "
                  u"name FROM sqlite_temp_master) WHERE type<>'trigger' AND name=?1 "
                  u"COLLATE NOCASE"_s,
                  Statement::Dialect::Native);
  taken.Bind(1, DbValue(name));
  return taken.Step();
}

} // namespace

QString WorkingName::Free(Database& db, const QString& base) {
  QString name = base;
  // Numbering starts at 2: a taken "Work" is tried as "Work_2", then "Work_3", until IsTaken finds
  // no row.
  for (int number = 2; IsTaken(db, name); ++number)
    name = base + u'_' + QString::number(number);
  return name;
}

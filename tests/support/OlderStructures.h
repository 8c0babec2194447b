#pragma once

#include "data/engine/Database.h"
#include "data/schema/StructureVersions.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// A library of an older structure version made from a new one, true to that version: what a later
// step of the upgrade adds is missing (StructureVersions), the settings keep the host port from
// version 4 to 9, the list columns are plain texts until version 14 and FreeIDsTab exists until
// version 10. The probes' groups are there.
namespace older_structure {

using namespace Qt::StringLiterals;

inline void DropColumns(Database& db, const QString& table, const QStringList& columns) {
  for (const QString& column : columns)
    db.ExecuteNative(u"ALTER TABLE "_s + table + u" DROP COLUMN "_s + column);
}

// A required index of the data checks with its triggers.
inline void DropRequiredIndex(Database& db, const QString& name) {
  db.ExecuteNative(u"DROP INDEX "_s + name);
  db.ExecuteNative(u"DROP TRIGGER "_s + name + u"_required_insert"_s);
  db.ExecuteNative(u"DROP TRIGGER "_s + name + u"_required_update"_s);
}

inline void Drop(Database& db, const StructureVersions::Addition& added) {
  if (added.columns.isEmpty())
    db.ExecuteNative(u"DROP TABLE "_s + added.table);
  else
    DropColumns(db, added.table, added.columns);
}

// The structure of version v on db, a library of the current structure; its stored version is
// the caller's to set.
inline void MakeStructureOf(Database& db, int32_t v) {
  if (v < 10) {
    DropRequiredIndex(db, u"InvsTab_MCode"_s);
    DropRequiredIndex(db, u"UsersTab_UserCode"_s);
  }
  for (const StructureVersions::Addition& added : StructureVersions::Additions())
    if (added.version > v) Drop(db, added);
  if (v < 14) {
    DropColumns(db, u"ConfigTab"_s, {u"List_BookBase"_s, u"List_Inventory"_s});
    db.ExecuteNative(u"ALTER TABLE ConfigTab ADD COLUMN List_BookBase TEXT"_s);
    db.ExecuteNative(u"ALTER TABLE ConfigTab ADD COLUMN List_Inventory TEXT"_s);
    db.ExecuteNative(u"UPDATE ConfigTab SET List_BookBase='', List_Inventory='1h100,2s50,'"_s);
  }
  if (v < 10) {
    if (v >= 4) {
      db.ExecuteNative(u"ALTER TABLE ConfigTab ADD COLUMN Misc_HostPort INTEGER"_s);
      db.ExecuteNative(u"UPDATE ConfigTab SET Misc_HostPort=4099"_s);
    }
    db.ExecuteNative(u"CREATE TABLE FreeIDsTab (ID INTEGER)"_s);
  }
}

} // namespace older_structure

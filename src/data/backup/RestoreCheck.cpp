#include "data/backup/RestoreCheck.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/IntegrityCheck.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/StructureCheck.h"
#include "platform/SystemServices.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

bool HasVersionColumn(Database& db) {
  Statement columns(db, u"SELECT 1 FROM pragma_table_info('InfoTab') WHERE name = 'Version'"_s,
                    Statement::Dialect::Native);
  return columns.Step();
}

} // namespace

namespace {

// The checks of both; the room the restore needs in the file's folder only when asked.
RestoreVerdict CheckCopy(const QString& path, bool roomToOpen) {
  const QFileInfo file(path);
  if (!file.isFile() || file.size() == 0) return RestoreVerdict::Damaged;
  try {
    Database db;
    db.Open(path, false);
    // The file is a copy, never the backup itself: indexes rebuilt here are what the library
    // gets.
    if (IntegrityCheck::CheckAndMend(db) == IntegrityCheck::Result::Damaged)
      return RestoreVerdict::Damaged;
    if (!HasVersionColumn(db)) return RestoreVerdict::Foreign;
    Statement version(db, u"SELECT Version FROM InfoTab"_s, Statement::Dialect::Native);
    if (!version.Step() || version.IsNull(0)) return RestoreVerdict::Foreign;
    const int64_t structure = version.ColumnInt64(0);
    if (structure < 1) return RestoreVerdict::Foreign;
    if (structure > kStructureVersion) return RestoreVerdict::Newer;
    version.Reset();
    // Before the structure check, whose trial needs a journal of up to the file's size itself.
    const int64_t freeBytes = roomToOpen ? GetDiskFree(file.absolutePath()) : -1;
    if (freeBytes >= 0 && freeBytes < file.size()) return RestoreVerdict::NoRoom;
    // The open's own steps in its order, on trial: what the open mends (the title index among
    // it, which it checks as thoroughly) is no reason to refuse the copy.
    if (!StructureCheck::CanOpen(db)) return RestoreVerdict::Damaged;
  } catch (const DbException& error) {
    // A full disk says nothing of the file.
    return (error.Code() & 0xFF) == SQLITE_FULL ? RestoreVerdict::NoRoom : RestoreVerdict::Damaged;
  }
  return RestoreVerdict::Usable;
}

} // namespace

RestoreVerdict CheckRestoredDatabase(const QString& path) { return CheckCopy(path, true); }

RestoreVerdict CheckBackupDatabase(const QString& path) { return CheckCopy(path, false); }

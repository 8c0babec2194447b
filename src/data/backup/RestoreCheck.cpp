#include "data/backup/RestoreCheck.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/LibraryVerdict.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/StructureCheck.h"
#include "platform/SystemServices.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t kLastProgramKey = 2147483647;

// Whether every table of the schema has a key left for a new row: one whose largest key is the
// largest of the program's 32-bit keys refuses every new row (a title at 2147483647, and no title
// could ever be added).
bool KeysLeft(Database& db) {
  const SchemaConformer stored(db);
  for (const TableDef& table : SchemaTables()) {
    if (stored.Columns(table.name).isEmpty()) continue;
    Statement largest(db, u"SELECT max(rowid) FROM "_s + QuoteIdentifier(table.name),
                      Statement::Dialect::Native);
    if (largest.Step() && !largest.IsNull(0) && largest.ColumnInt64(0) >= kLastProgramKey)
      return false;
  }
  return true;
}

// The checks of both; the room the restore needs in the file's folder only when asked.
RestoreVerdict CheckCopy(const QString& path, bool roomToOpen) {
  const QFileInfo file(path);
  if (!file.isFile() || file.size() == 0) return RestoreVerdict::Damaged;
  try {
    // The file is a copy, never the backup itself: what is derived and mended here (indexes, the
    // title index) is what the library gets.
    switch (LibraryVerdict::Of(path, LibraryVerdict::Mend::Derived)) {
      case LibraryVerdict::State::Sound:
        break;
      case LibraryVerdict::State::Foreign:
        return RestoreVerdict::Foreign;
      case LibraryVerdict::State::Newer:
        return RestoreVerdict::Newer;
      case LibraryVerdict::State::Derived:
      case LibraryVerdict::State::Damaged:
        return RestoreVerdict::Damaged;
    }
    // Before the structure check, whose trial needs a journal of up to the file's size itself.
    const int64_t freeBytes = roomToOpen ? GetDiskFree(file.absolutePath()) : -1;
    if (freeBytes >= 0 && freeBytes < file.size()) return RestoreVerdict::NoRoom;
    Database db;
    db.Open(path, false);
    // The open's own steps in its order, on trial: what the open mends (the title index among
    // it, which it checks as thoroughly) is no reason to refuse the copy.
    if (!StructureCheck::CanOpen(db)) return RestoreVerdict::Damaged;
    if (roomToOpen && !KeysLeft(db)) return RestoreVerdict::NoKeysLeft;
  } catch (const DbException& error) {
    // A full disk says nothing of the file.
    return (error.Code() & 0xFF) == SQLITE_FULL ? RestoreVerdict::NoRoom : RestoreVerdict::Damaged;
  }
  return RestoreVerdict::Usable;
}

} // namespace

RestoreVerdict CheckRestoredDatabase(const QString& path) { return CheckCopy(path, true); }

RestoreVerdict CheckBackupDatabase(const QString& path) { return CheckCopy(path, false); }

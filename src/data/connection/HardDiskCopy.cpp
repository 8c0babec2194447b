#include "data/connection/HardDiskCopy.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void FailMove(const QString& from, const QString& to) {
  throw DbException(u"Die Datei '"_s + from + u"' konnte nicht in '"_s + to +
                    u"' umbenannt werden."_s);
}

} // namespace

QString HardDiskCopy::TemporaryPath(const QString& target) { return target + u".tmp"_s; }

void HardDiskCopy::CopyDatabase(const QString& source, const QString& target) {
  if (!RemoveDatabaseFile(target))
    throw DbException(u"Die Datei '"_s + target + u"' konnte nicht gelöscht werden."_s);
  try {
    Database from;
    from.Open(source, false);
    Database to;
    to.Open(target, true);
    sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
      throw DbException(QString::fromUtf8(sqlite3_errmsg(to.Handle())),
                        sqlite3_extended_errcode(to.Handle()));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
      const int code = stepped != SQLITE_DONE ? stepped : finished;
      throw DbException(QString::fromUtf8(sqlite3_errstr(code)), code);
    }
  } catch (const DbException&) {
    RemoveDatabaseFile(target);
    throw;
  }
}

void HardDiskCopy::Refresh(const QString& database, const QString& copy) {
  const QString fresh = TemporaryPath(copy);
  CopyDatabase(database, fresh);
  if (!RemoveDatabaseFile(copy)) {
    RemoveDatabaseFile(fresh);
    throw DbException(u"Die Datei '"_s + copy + u"' konnte nicht gelöscht werden."_s);
  }
  if (!MoveDatabaseFile(fresh, copy)) {
    RemoveDatabaseFile(fresh);
    FailMove(fresh, copy);
  }
}

bool HardDiskCopy::WriteBack(const QString& database, const QString& copy,
                             const QString& setAside) {
  const QFileInfo copyFile(copy);
  if (!copyFile.isFile() || copyFile.size() == 0) return false;
  if (!RemoveDatabaseFile(setAside)) return false;
  const bool hadDatabase = QFileInfo(database).isFile();
  if (hadDatabase) {
    if (!MoveDatabaseFile(database, setAside)) return false;
  } else if (QFileInfo::exists(JournalPath(database)) &&
             !MoveFileNoReplace(JournalPath(database), JournalPath(setAside))) {
    // A journal without its database would be rolled into the copy put in its place.
    return false;
  }
  const QString restored = TemporaryPath(database);
  try {
    CopyDatabase(copy, restored);
    if (MoveDatabaseFile(restored, database)) return true;
    RemoveDatabaseFile(restored);
  } catch (const DbException&) {
    // The caller reports the failed open that led here; this error adds nothing to it.
  }
  // The copy cannot take its place: the database file goes back where it was.
  if (hadDatabase) MoveDatabaseFile(setAside, database);
  return false;
}

#include "data/connection/LibraryRescue.h"

#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/engine/Database.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The saved name, numbered when taken.
QString RescueName(const QString& database) {
  return FreeAsideName(LibraryRescue::SavedName(database));
}

// Copies every page the connection reads into the empty database file at target.
void BackUp(Database& from, const QString& target) {
  Database to;
  to.Open(target, false);
  sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
  if (!backup)
    throw DbException(QString::fromUtf8(sqlite3_errmsg(to.Handle())),
                      sqlite3_extended_errcode(to.Handle()));
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  const int result = stepped == SQLITE_DONE ? finished : stepped;
  if (result != SQLITE_OK) throw DbException(QString::fromUtf8(sqlite3_errstr(result)), result);
}

} // namespace

QString LibraryRescue::SavedName(const QString& database) {
  const QFileInfo file(database);
  return file.dir().filePath(file.completeBaseName() + u"_gerettet."_s + file.suffix());
}

LibraryRescue::Saved LibraryRescue::Save(Database& db, const QString& database) {
  const QString saved = RescueName(database);
  try {
    // Made empty first with the group and permissions a file beside the database takes; the
    // backup fills it.
    if (!WholeFileWriter::WriteFile(saved, QByteArray(), false, DatabaseBeside(saved)))
      throw FileFailure::OfLastFileStep(saved);
    BackUp(db, saved);
  } catch (const DbException& error) {
    RemoveDatabaseFile(saved);
    return {QString(), error};
  }
  // The library takes its name again where nothing else has taken it (the move never replaces).
  if (MoveDatabaseFile(saved, database)) {
    SyncFolder(QFileInfo(database).path());
    return {database, std::nullopt};
  }
  return {saved, std::nullopt};
}

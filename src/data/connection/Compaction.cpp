#include "data/connection/Compaction.h"

#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/schema/LibraryVerdict.h"
#include "platform/FileMoves.h"
#include "platform/SystemServices.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

void Exec(Database& db, const QString& sql) {
  Statement(db, sql, Statement::Dialect::Native).Step();
}

} // namespace

void Compaction::CompactInto(const QString& database, const QString& temporary) {
  if (!RemoveDatabaseFile(temporary))
    throw DbException(u"Die Datei '"_s + temporary + u"' konnte nicht gelöscht werden."_s);
  // The compacted file takes the database's place: it is made empty first, with the database's
  // group and permissions, and VACUUM INTO fills it (an empty file counts as none to it).
  if (!WholeFileWriter::WriteFile(temporary, QByteArray(), false, database))
    throw DbException(u"Die Datei '"_s + temporary + u"' konnte nicht angelegt werden."_s,
                      SQLITE_CANTOPEN);
  // VACUUM INTO can skip what it cannot read, and builds every index anew from its table (an
  // index that let a value in twice fails it): a damaged file is never compacted, and derived
  // damage is mended first, as at the close. The compaction holds the file alone meanwhile.
  if (LibraryVerdict::Of(database, LibraryVerdict::Mend::Derived) != LibraryVerdict::State::Sound)
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
  {
    Database source;
    source.Open(database, false);
    // Exclusive locking keeps the write lock taken here until the connection closes, so no
    // other holder changes the file while it is copied.
    Exec(source, u"PRAGMA locking_mode=EXCLUSIVE"_s);
    Exec(source, u"BEGIN EXCLUSIVE"_s);
    Exec(source, u"COMMIT"_s);
    Statement vacuum(source, u"VACUUM INTO ?"_s, Statement::Dialect::Native);
    vacuum.Bind(1, DbValue(temporary));
    vacuum.Step();
  }
  if (LibraryVerdict::Of(temporary, LibraryVerdict::Mend::No) != LibraryVerdict::State::Sound)
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
}

int Compaction::Run(const QString& database, const QString& temporary, const QString& copy,
                    const std::function<bool()>& stillAlone) {
  try {
    CompactInto(database, temporary);
  } catch (const DbException& error) {
    RemoveDatabaseFile(temporary);
    if (error.IsDamage()) return kResultDamaged;
    ErrorGuard::ShowDbError(error);
    return kResultCompactFailed;
  }
  if (!stillAlone()) {
    RemoveDatabaseFile(temporary);
    return kResultHeld;
  }
  switch (DatabaseInstaller().Install(temporary, database, copy)) {
    case DatabaseInstaller::Result::Installed:
      return kResultDone;
    case DatabaseInstaller::Result::OldKept:
      RemoveDatabaseFile(temporary);
      AfxMessageBox(u"Die komprimierte Datenbank konnte nicht an die Stelle der Datenbank treten. "
                    u"Die Datenbank bleibt unverändert."_s);
      return kResultCompactFailed;
    case DatabaseInstaller::Result::OldLost:
      break;
  }
  return kResultUnusable;
}

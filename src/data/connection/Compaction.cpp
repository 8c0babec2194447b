#include "data/connection/Compaction.h"

#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/FileFailure.h"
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

// What staff read when the compaction did not take place: the database stays as it was.
void TellNotCompacted(const QString& because, const QString& advice) {
  ErrorGuard::ShowMessage(u"Die Datenbank konnte nicht komprimiert werden"_s + because +
                          u". Sie bleibt unverändert."_s +
                          (advice.isEmpty() ? QString() : u' ' + advice));
}

void TellNotCompacted(const FileFailure& failure) {
  TellNotCompacted(failure.Because(), failure.Advice());
}

// The library's verdict, derived damage mended: 0 for a sound library, 17 for a damaged one (said
// by the caller), 15 when it could not be judged (said here).
int JudgeLibrary(const QString& database) {
  try {
    if (LibraryVerdict::Of(database, LibraryVerdict::Mend::Derived) != LibraryVerdict::State::Sound)
      return kResultDamaged;
  } catch (const DbException& judging) {
    TellNotCompacted(FileFailure(judging, database));
    return kResultCompactFailed;
  }
  return kResultDone;
}

// A failed compaction says nothing of the library: only the library's own verdict does. 17 when
// it is damaged (said by the caller), else 15 with the failure said.
int AfterFailure(const QString& database, const QString& temporary, const DbException& error) {
  if (const int judged = JudgeLibrary(database); judged != kResultDone) return judged;
  // Damage met with a sound library is the compacted file's (VACUUM INTO leaves out what it
  // does not take for a table, and a disk may write wrong bytes).
  if (error.IsDamage())
    TellNotCompacted(u", weil die komprimierte Datei fehlerhaft war"_s, QString());
  else
    TellNotCompacted(FileFailure(error, temporary));
  return kResultCompactFailed;
}

} // namespace

void Compaction::CompactInto(const QString& database, const QString& temporary) {
  if (!RemoveDatabaseFile(temporary)) throw FileFailure::OfLastFileStep(temporary);
  // The compacted file takes the database's place: it is made empty first, with the database's
  // group and permissions, and VACUUM INTO fills it (an empty file counts as none to it).
  if (!WholeFileWriter::WriteFile(temporary, QByteArray(), false, database))
    throw FileFailure::OfLastFileStep(temporary);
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
                    const std::function<bool()>& mayRotate) {
  // VACUUM INTO can skip what it cannot read, and builds every index anew from its table (an
  // index that let a value in twice fails it): a damaged file is never compacted, and derived
  // damage is mended first, as at the close. The compaction holds the file alone meanwhile.
  if (const int judged = JudgeLibrary(database); judged != kResultDone) return judged;
  try {
    CompactInto(database, temporary);
  } catch (const DbException& error) {
    RemoveDatabaseFile(temporary);
    return AfterFailure(database, temporary, error);
  }
  if (!mayRotate()) {
    RemoveDatabaseFile(temporary);
    return kResultHeld;
  }
  switch (DatabaseInstaller().Install(temporary, database, copy)) {
    case DatabaseInstaller::Result::Installed:
      return kResultDone;
    case DatabaseInstaller::Result::OldKept:
      RemoveDatabaseFile(temporary);
      ErrorGuard::ShowMessage(u"Die komprimierte Datenbank konnte nicht an die Stelle der "
                              u"Datenbank treten. Die Datenbank bleibt unverändert."_s);
      return kResultCompactFailed;
    case DatabaseInstaller::Result::OldLost:
      break;
  }
  return kResultUnusable;
}

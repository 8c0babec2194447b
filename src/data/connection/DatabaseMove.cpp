#include "data/connection/DatabaseMove.h"

#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/HeldLibrary.h"
#include "data/engine/BusyWait.h"
#include "data/engine/DbException.h"
#include "platform/FileMoves.h"

#include <QDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Why the copy into the folder failed. A step that wrote (FileFailure::OfLastFileStep) failed on
// the folder's side; every other error met the library while it was read.
QString NotCopied(const DbException& error, const QString& library, const QString& target,
                  const QString& folder) {
  const QString notCopied = u"Sie konnte nicht nach '"_s + folder + u"' kopiert werden"_s;
  if (error.IsDamage())
    return notCopied + u", weil die Kopie dort fehlerhaft war. Bitte prüfen Sie das Laufwerk."_s;
  const int primary = error.Code() & 0xFF;
  const bool written =
      primary == SQLITE_FULL || primary == SQLITE_READONLY || error.Code() == SQLITE_IOERR_WRITE;
  return FileFailure(error, written ? target : library).Sentence(notCopied);
}

} // namespace

bool DatabaseMove::CopyInto(const QString& folder, const DatabaseInstaller::FileOps& ops,
                            QString* why, QString* told) {
  // Only the library the program closed moves.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return false;
  return Place(DatabaseFolderFile(ConfigRole::DatabaseFile), folder,
               u"Die Datenbank wird in jedem Fall verschoben."_s, ops, why, told);
}

bool DatabaseMove::CopyBack(const QString& saved, QString* why) {
  return Place(saved, g_strDatabaseFolder, u"Die Datei wird in jedem Fall übernommen."_s,
               DatabaseInstaller::SystemFileOps(), why, nullptr);
}

bool DatabaseMove::Place(const QString& source, const QString& folder, const QString& step,
                         const DatabaseInstaller::FileOps& ops, QString* why, QString* told) {
  const QString database = QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile));
  const QString copy = QDir(folder).filePath(ConfigString(ConfigRole::HardDiskCopyFile));
  const QString moved = HardDiskCopy::TemporaryPath(database) + u".move"_s;
  const auto fail = [&](const QString& reason) {
    RemoveDatabaseFile(moved);
    if (why) *why = reason;
    return false;
  };
  // Another workstation's write is waited for once: once it outlasted the wait, every later step
  // gives up at once, and staff read why.
  const BusyWait::Step oneWait;
  try {
    // A complete copy first; only then may it take the place of a database already there.
    HardDiskCopy::Refresh(source, moved);
  } catch (const DbException& error) {
    return fail(NotCopied(error, source, database, folder));
  }
  // None of the holders of a database already there may be working on it.
  const DatabaseClaim claim(database);
  if (claim.Result() == DatabaseClaim::State::Held)
    return fail(u"Die Datenbank in '"_s + folder +
                u"' wird von einem anderen Arbeitsplatz benutzt."_s);
  if (claim.Result() == DatabaseClaim::State::Unknown)
    return fail(u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank in '"_s +
                folder + u"' benutzen."_s);
  const DatabaseInstaller::Rotation rotation =
      DatabaseInstaller::Decide(moved, database, copy, step);
  if (DatabaseInstaller(ops).Install(moved, database, copy, rotation) ==
      DatabaseInstaller::Result::Installed) {
    if (told) *told = rotation.told;
    return true;
  }
  return fail(FileFailure(FileFailure::OfLastFileStep(database), database)
                  .Sentence(u"Sie konnte nicht an die Stelle von '"_s + database + u"' treten"_s));
}

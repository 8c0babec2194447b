#include "data/connection/DatabaseMove.h"

#include "common/ConfigStrings.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/HeldLibrary.h"
#include "data/engine/DbException.h"
#include "platform/FileMoves.h"

#include <QDir>

using namespace Qt::StringLiterals;

bool DatabaseMove::CopyInto(const QString& folder, const DatabaseInstaller::FileOps& ops) {
  const QString database = QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile));
  const QString copy = QDir(folder).filePath(ConfigString(ConfigRole::HardDiskCopyFile));
  const QString moved = HardDiskCopy::TemporaryPath(database) + u".move"_s;
  // Only the library the program closed moves.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return false;
  try {
    // A complete copy first; only then may it take the place of a database already there.
    HardDiskCopy::Refresh(DatabaseFolderFile(ConfigRole::DatabaseFile), moved);
  } catch (const DbException&) {
    RemoveDatabaseFile(moved);
    return false;
  }
  // None of the holders of a database already there may be working on it.
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) {
    RemoveDatabaseFile(moved);
    return false;
  }
  if (DatabaseInstaller(ops).Install(
          moved, database, copy,
          DatabaseInstaller::Decide(database, copy,
                                    u"Die Datenbank wird in jedem Fall verschoben."_s)) ==
      DatabaseInstaller::Result::Installed)
    return true;
  RemoveDatabaseFile(moved);
  return false;
}

#include "data/connection/BundledInstall.h"

#include "common/SettingsFile.h"
#include "data/backup/BackupHooks.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/HeldLibrary.h"
#include "platform/FileMoves.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The bundled database is written here before it takes the database's place.
const QString kNewDatabaseName = u"new.db"_s;

} // namespace

BundledInstall::Outcome BundledInstall::Run(BundledKind kind,
                                            const DatabaseInstaller::FileOps& ops) {
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return {Result::LibraryLeft, {}};
  const QString database = DatabaseFolderFile(ConfigRole::DatabaseFile);
  const QString copy = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  // The holders as the backup core counts them (the program gave its own slot back at the close).
  const DatabaseClaim claim(database);
  const int16_t holders = BackupHooks::CountHolders();
  if (holders < 0 || claim.Result() == DatabaseClaim::State::Unknown) return {Result::Unknown, {}};
  if (holders > 0 || claim.Result() != DatabaseClaim::State::Claimed) return {Result::Held, {}};
  const QString fresh = QDir(g_strDatabaseFolder).filePath(kNewDatabaseName);
  if (!FirstRunInstall::WriteBundled(kind, fresh)) return {Result::NotMade, {}};
  const DatabaseInstaller::Rotation rotation = DatabaseInstaller::Decide(
      fresh, database, copy,
      kind == BundledKind::Demo ? u"Die Demo-Datenbank wird in jedem Fall installiert."_s
                                : u"Die Start-Datenbank wird in jedem Fall installiert."_s);
  switch (DatabaseInstaller(ops).Install(fresh, database, copy, rotation)) {
    case DatabaseInstaller::Result::Installed:
      return {Result::Installed, rotation.told};
    case DatabaseInstaller::Result::OldKept:
      RemoveDatabaseFile(fresh);
      break;
    case DatabaseInstaller::Result::OldLost:
      // The open writes the hard-disk copy (the old database) back.
      return {Result::NoLibrary, {}};
  }
  return {Result::NotMade, {}};
}

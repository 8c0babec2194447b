/*
 * Holds one process-wide set of replaceable hooks for the restore's file chooser, the backup
 * dialog and the holder count. Each call uses its installed hook when set, otherwise a default: no
 * file chosen, dialog result 2, or the users counted for the database file.
 */
#include "data/backup/BackupHooks.h"

#include "data/connection/DatabaseFiles.h"
#include "platform/SystemServices.h"

namespace {

struct Hooks {
  BackupHooks::FileChooser chooser;
  BackupHooks::BackupDialog dialog;
  BackupHooks::HolderCount holders;
};

// A function-local static, built on first use, shared by all installs and calls.
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}

} // namespace

void BackupHooks::InstallFileChooser(FileChooser hook) { Installed().chooser = std::move(hook); }
void BackupHooks::InstallBackupDialog(BackupDialog hook) { Installed().dialog = std::move(hook); }
void BackupHooks::InstallHolderCount(HolderCount hook) { Installed().holders = std::move(hook); }

QString BackupHooks::ChooseFile(const QString& title, const QString& filterName,
                                const QString& pattern, const QString& folder) {
  return Installed().chooser ? Installed().chooser(title, filterName, pattern, folder) : QString();
}

int BackupHooks::RunDialog(const QString& backupPath) {
  return Installed().dialog ? Installed().dialog(backupPath) : 2;
}

// May return -1 when the count is unknown.
int16_t BackupHooks::CountHolders() {
  if (Installed().holders) return Installed().holders();
  return CountDatabaseUsers(DatabaseFolderFile(ConfigRole::DatabaseFile));
}

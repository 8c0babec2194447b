#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// What backup and restore need from outside the core library: the file-open dialog of the restore
// and the backup dialog (installed by the gui), and the count of the database's holders (the
// connection's CountCurrentDatabaseUsers). Tests install scripted ones.
class BackupHooks {
public:
  // The file-open dialog (existing files only, no read-only box): title, filter name, pattern
  // and the folder it opens in ("" for the home folder); the chosen file, "" when cancelled.
  using FileChooser = std::function<QString(const QString& title, const QString& filterName,
                                            const QString& pattern, const QString& folder)>;
  // Runs VMBackupDlg with the backup path ("" for all paths) modally over the active window; its
  // result.
  using BackupDialog = std::function<int(const QString& backupPath)>;
  // Holders of the database file, this program included; -1 when unknown.
  using HolderCount = std::function<int16_t()>;

  // An empty hook restores the default: no file chosen, the dialog cancelled (2), the holders
  // counted in the database file's lock file.
  static void InstallFileChooser(FileChooser hook);
  static void InstallBackupDialog(BackupDialog hook);
  static void InstallHolderCount(HolderCount hook);

  static QString ChooseFile(const QString& title, const QString& filterName, const QString& pattern,
                            const QString& folder);
  static int RunDialog(const QString& backupPath);
  static int16_t CountHolders();
};

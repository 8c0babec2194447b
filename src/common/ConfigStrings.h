#pragma once

#include <QString>

// The configuration strings: texts the program keeps only in scrambled form and turns into plain
// text once, on first use.
enum class ConfigRole {
  MainWindowTitle, // caption of the main window, by which a second start finds it
  FolderKey,       // the four key names of the settings file tavik.ini
  PortKey,
  ComputerKey,
  PasswordKey,
  ShellProgram,      // the program name entered as the session's shell in terminal mode
  DefaultPassword,   // the built-in default database password (empty: it is a setting)
  DatabaseFile,      // the database
  HardDiskCopyFile,  // plain copy of the database beside it, written back when it fails to open
  SetAsideFile,      // a database that failed to open is moved here
  CompactionFile,    // temporary result of the compaction
  DemoDatabaseFile,  // installed on the first run
  StartDatabaseFile, // installed on the first run when there is no demo database
  WorkingCopyFile,   // uncompressed copy that a backup compresses and a restore expands into
  BackupFile,        // the compressed backup
};
inline constexpr int ConfigRoleCount = static_cast<int>(ConfigRole::BackupFile) + 1;

// The plain text of a configuration string.
const QString& ConfigString(ConfigRole role);

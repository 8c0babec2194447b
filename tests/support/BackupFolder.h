#pragma once

#include "common/SettingsFile.h"
#include "data/backup/BackupHooks.h"
#include "data/connection/DatabaseFiles.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <cstdint>
#include <map>
#include <optional>

// The recording platform with the other answers backup and restore ask of the file system made
// scriptable (the free bytes are the fake's own): the drive type of the paths below a folder, and
// how often a folder still refuses writes.
class BackupPlatform : public FakePlatform {
public:
  void SetDriveType(const QString& folder, unsigned type) { m_driveTypes[folder] = type; }
  void SetReadOnlyTests(int count) { m_readOnlyTests = count; }
  int WriteTests() const { return m_writeTests; }

  unsigned GetPathDriveType(const QString& path) override {
    if (const auto below = Below(m_driveTypes, path)) return *below;
    return FakePlatform::GetPathDriveType(path);
  }
  bool IsFolderReadOnly(const QString& folder) override {
    ++m_writeTests;
    if (m_readOnlyTests > 0) {
      --m_readOnlyTests;
      return true;
    }
    return FakePlatform::IsFolderReadOnly(folder);
  }

private:
  template <class T>
  static std::optional<T> Below(const std::map<QString, T>& values, const QString& path) {
    for (const auto& [folder, value] : values)
      if (path == folder || path.startsWith(folder + u'/')) return value;
    return std::nullopt;
  }

  std::map<QString, unsigned> m_driveTypes;
  int m_readOnlyTests = 0;
  int m_writeTests = 0;
};

// A temporary database folder for one test, with the holder count scripted (0 unless set); the
// earlier folder and hooks come back afterwards.
class BackupFolder {
public:
  BackupFolder() : m_previous(g_strDatabaseFolder) {
    g_strDatabaseFolder = m_dir.path();
    BackupHooks::InstallHolderCount([this] { return m_holders; });
  }
  ~BackupFolder() {
    g_strDatabaseFolder = m_previous;
    BackupHooks::InstallHolderCount({});
    BackupHooks::InstallFileChooser({});
    BackupHooks::InstallBackupDialog({});
  }
  BackupFolder(const BackupFolder&) = delete;
  BackupFolder& operator=(const BackupFolder&) = delete;

  void SetHolders(int16_t holders) { m_holders = holders; }
  QString File(ConfigRole role) const { return DatabaseFolderFile(role); }
  const TempDir& Dir() const { return m_dir; }

private:
  TempDir m_dir;
  QString m_previous;
  int16_t m_holders = 0;
};

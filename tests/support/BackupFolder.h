#pragma once

#include "common/SettingsFile.h"
#include "data/backup/BackupHooks.h"
#include "data/connection/DatabaseFiles.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <cstdint>

// The recording platform with the answers backup and restore ask of the file system made
// scriptable: the free bytes of every file system and how often a folder still refuses writes.
class BackupPlatform : public FakePlatform {
public:
  void SetFreeBytes(int64_t bytes) { m_freeBytes = bytes; }
  void SetReadOnlyTests(int count) { m_readOnlyTests = count; }
  int WriteTests() const { return m_writeTests; }

  int64_t GetDiskFree(const QString& path, int64_t* total) override {
    if (m_freeBytes < 0) return FakePlatform::GetDiskFree(path, total);
    if (total) *total = m_freeBytes;
    return m_freeBytes;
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
  int64_t m_freeBytes = -1;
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

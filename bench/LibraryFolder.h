#pragma once

#include "ProgramFolders.h"

#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/Database.h"
#include "platform/LinuxPlatform.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <utility>

// The Linux platform without the waits meant for staff's eyes, which would only add a constant to
// every close; every message the program shows in the system's message box is kept (a sound start
// shows none) and answered with its first button.
class StartPlatform : public LinuxPlatform {
public:
  StartPlatform() { Platform::Install(this); }
  ~StartPlatform() override { Platform::Install(nullptr); }
  StartPlatform(const StartPlatform&) = delete;
  StartPlatform& operator=(const StartPlatform&) = delete;

  void Sleep(int) override {}
  int SystemMessageBox(const QString& text, unsigned) override {
    m_said << text;
    return 1;
  }
  // The messages shown since the last Take, taken.
  QStringList Take() { return std::exchange(m_said, {}); }

private:
  QStringList m_said;
};

// The program's database folder (and program folder) in a folder of its own below the data
// folder, with the settings file and a copy of library; no other workstation holds it. The
// program's connection is its own meanwhile: the previous one, the folders and the server come
// back at its end.
class StartFolder {
public:
  explicit StartFolder(const QString& library)
      : m_dir(QStringLiteral(TAVIK_BENCH_DATA_DIR) + QStringLiteral("/start-XXXXXX")),
        m_folders(nullptr, m_dir.path()), m_serverComputer(g_strServerComputer),
        m_serverPort(g_lServerPort) {
    g_strServerComputer = QStringLiteral("127.0.0.1");
    g_lServerPort = 1; // nothing listens there: no other workstation holds the library
    m_ready = WriteIniFile() && QFile::copy(library, DatabaseFolderFile(ConfigRole::DatabaseFile));
  }
  ~StartFolder() {
    DeleteTableObjects();
    g_strServerComputer = m_serverComputer;
    g_lServerPort = m_serverPort;
  }
  StartFolder(const StartFolder&) = delete;
  StartFolder& operator=(const StartFolder&) = delete;

  bool Ready() const { return m_ready; }
  // A file or folder beside the library.
  QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
  QTemporaryDir m_dir;
  ProgramFolders m_folders;
  QString m_serverComputer;
  int32_t m_serverPort;
  bool m_ready = false;
};

// The start as the program starts, with the rest of a large library's judgement beside the work
// waited for: whether the library opened.
inline bool StartAndWait() {
  if (OpenDatabaseChecked() != kResultDone) return false;
  WaitForLibraryCheck();
  return true;
}

// The library's first start and its maintained close, which makes its hard-disk copy, as on a
// library in use: whether both did.
inline bool StartAndCloseOnce() {
  if (!StartAndWait()) return false;
  CloseDatabase(true);
  return QFile::exists(DatabaseFolderFile(ConfigRole::HardDiskCopyFile));
}

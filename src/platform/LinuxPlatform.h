#pragma once

#include "platform/Platform.h"

#include <map>
#include <memory>
#include <optional>

class DatabaseLockFile;
class QLocale;
class SingleInstance;

// The platform the program runs on: POSIX calls, /proc and /sys for mounts and drives, our own
// profile-file reader and writer, systemctl for shutdown. What must be shown goes through the
// hooks the gui library installs; without a hook a message goes to stderr and never blocks.
class LinuxPlatform : public Platform {
public:
  LinuxPlatform();
  ~LinuxPlatform() override;

  QString ProgramFolder() override;
  bool IsProgramFolderNamed() override;
  QString EarlierProgramFolder() override;
  int64_t GetDiskFree(const QString& path, int64_t* total) override;
  bool IsFolderReadOnly(const QString& folder) override;
  bool IsFileReadOnly(const QString& path) override;
  QString GetPathRoot(const QString& path) override;
  unsigned GetPathDriveType(const QString& path) override;
  QString GetLocalComputerName() override;
  bool ListFiles(const QString& folder, const QString& pattern, QStringList* files) override;
  QString SystemSettingsFile() override;
  QString SystemSettingsPlace() override;
  QString AccountName() override;

  bool WriteFileBytes(int fd, const char* data, int64_t size) override;
  bool SyncFile(int fd) override;
  bool RenameFile(const QString& from, const QString& to, bool replace) override;

  QString GetPrivateProfileString(const QString& section, const QString& key,
                                  const QString& defaultValue, const QString& file) override;
  bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                 const QString& file) override;

  int16_t CountDatabaseUsers(const QString& databasePath) override;
  bool AcquireDatabaseSlot(const QString& databasePath) override;
  void ReleaseDatabaseSlot(const QString& databasePath) override;
  bool ClaimDatabase(const QString& databasePath) override;
  void ReleaseDatabaseClaim(const QString& databasePath) override;
  bool IsDatabaseClaimed(const QString& databasePath) override;

  QString LocaleCurrencySymbol() override;
  QSize ScreenSize() override;
  bool AcquireSingleInstance(const QString& name) override;
  void SetActivationHandler(std::function<void()> handler) override;

  bool RunProgram(const QString& program, const QStringList& arguments) override;
  std::optional<QString> ReadShellSetting() override;
  bool WriteShellSetting(const QString& shell) override;
  bool IsTerminalModeAvailable() override;
  QStringList ServerAutostartCommand() override;
  bool ShutdownComputer(bool restart) override;

  int SystemMessageBox(const QString& text, unsigned style) override;
  void MessageBeep(unsigned type) override;
  void PlaySystemSound(const QString& alias) override;
  QString BrowseForFolder(const QString& title) override;
  void Sleep(int milliseconds) override;

  // The currency symbol of a locale; "" for the C locale, which has none.
  static QString CurrencySymbolOf(const QLocale& locale);
  // The variable that chooses the program folder in place of the user's data folder.
  static constexpr const char* kDataFolderVariable = "TAVIK_DATA_DIR";
  // The file of the shell setting: "system.ini" in the program folder.
  QString ShellSettingFile();
  // The session file whose presence makes the terminal mode available.
  static QString TerminalSessionFile();
  // The desktop autostart entry that holds the server program's command.
  static QString ServerAutostartFile();
  // The result of the first button of a message box style (OK, Yes or Retry).
  static int FirstButtonOf(unsigned style);
  // The system's configuration folders in the order they are searched: the absolute entries of
  // $XDG_CONFIG_DIRS, else /etc/xdg.
  virtual QStringList SystemConfigFolders();

private:
  std::optional<QString> m_programFolder;
  std::optional<QString> m_currencySymbol;
  std::map<QString, std::unique_ptr<DatabaseLockFile>> m_databaseSlots;
  std::map<QString, std::unique_ptr<DatabaseLockFile>> m_databaseClaims;
  std::unique_ptr<SingleInstance> m_singleInstance;
  std::function<void()> m_activationHandler;
};

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// Drive types with the names and numbers the rest of the program compares against.
enum DriveType : unsigned {
  DRIVE_UNKNOWN = 0,
  DRIVE_NO_ROOT_DIR = 1,
  DRIVE_REMOVABLE = 2,
  DRIVE_FIXED = 3,
  DRIVE_REMOTE = 4,
  DRIVE_CDROM = 5,
  DRIVE_RAMDISK = 6,
};

// Styles and results of the plain system message box and the sound types of MessageBeep.
enum MessageBoxStyle : unsigned {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_YESNOCANCEL = 0x03,
  MB_YESNO = 0x04,
  MB_RETRYCANCEL = 0x05,
  MB_ICONSTOP = 0x10,
  MB_ICONHAND = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
};
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

// The operating-system services the program uses, behind one interface: the Linux implementation
// serves the program, a recording fake (tests/support) serves the tests. Lower layers that must
// show something (a database error, a beep) call the hooks here; the gui library installs the
// dialogs behind them.
class Platform {
public:
  virtual ~Platform() = default;

  // The installed platform; the Linux one unless a test installed another.
  static Platform& Instance();
  // Installs p (not owned) in place of the current one; nullptr restores the Linux platform.
  static void Install(Platform* p);

  // --- Folders and files ---------------------------------------------------------------------
  // The folder of tavik.ini, the database, its copy and system.ini: $TAVIK_DATA_DIR when set
  // (tests, a portable installation), else the user's data folder ($XDG_DATA_HOME/tavik, else
  // ~/.local/share/tavik, made when missing); never the executable's folder, which a rebuild
  // wipes.
  virtual QString ProgramFolder() = 0;
  // True when the account named the program folder ($TAVIK_DATA_DIR): it is not made unasked,
  // since it may be a stick or a share that is not there just now.
  virtual bool IsProgramFolderNamed() = 0;
  // The executable's folder, where earlier versions kept those files; "" when TAVIK_DATA_DIR
  // chooses the program folder or it is the program folder itself.
  virtual QString EarlierProgramFolder() = 0;
  // Free bytes for the caller on the file system of path; -1 when unknown. *total gets its size.
  virtual int64_t GetDiskFree(const QString& path, int64_t* total) = 0;
  // True when no file can be created in folder. Never touches a file the operator owns.
  virtual bool IsFolderReadOnly(const QString& folder) = 0;
  // True when the file exists and this program may not write it, or it has no write permission
  // at all (protected on purpose: honoured also by an account that could write it anyway).
  virtual bool IsFileReadOnly(const QString& path) = 0;
  // The mount point of the path's file system, without a closing "/" (the root stays "/").
  virtual QString GetPathRoot(const QString& path) = 0;
  virtual unsigned GetPathDriveType(const QString& path) = 0;
  virtual QString GetLocalComputerName() = 0;
  // The settings file for every account of the computer: "tavik/tavik.ini" in the first of the
  // system's configuration folders that holds one ($XDG_CONFIG_DIRS, colon-separated, searched in
  // order; /etc/xdg when unset or empty). Something there that cannot be read is still the file
  // found, so that the caller says so instead of taking another folder's; "" when none holds one.
  virtual QString SystemSettingsFile() = 0;
  // Where that file is looked for first: the place to write one for every account.
  virtual QString SystemSettingsPlace() = 0;
  // The name of the account the program runs under.
  virtual QString AccountName() = 0;
  // Fills files with folder + "/" + name of every plain file matching the wildcard pattern
  // (* and ?, case ignored). False when nothing matches, not even a folder, or the folder cannot
  // be read; true with an empty list when only folders match.
  virtual bool ListFiles(const QString& folder, const QString& pattern, QStringList* files) = 0;

  // --- Writing files (WholeFileWriter, the database moves) ----------------------------------
  // Writes all of data to the open descriptor, retrying where the system wrote less or was
  // interrupted; false (errno set) as soon as a write fails.
  virtual bool WriteFileBytes(int fd, const char* data, int64_t size) = 0;
  // Flushes the file's data to the disk (fsync); false when that fails.
  virtual bool SyncFile(int fd) = 0;
  // Gives the file from the name to; replace false refuses (false) when to exists.
  virtual bool RenameFile(const QString& from, const QString& to, bool replace) = 0;

  // --- Profile files (GetPrivateProfileString / WritePrivateProfileString semantics) ----------
  virtual QString GetPrivateProfileString(const QString& section, const QString& key,
                                          const QString& defaultValue, const QString& file) = 0;
  // Writes (or with a null value removes) one key; false when the file cannot be written.
  virtual bool WritePrivateProfileString(const QString& section, const QString& key,
                                         const QString& value, const QString& file) = 0;

  // --- Holders of a database file (the lock file "<database>.lck") ---------------------------
  // Number of holders of the database; 0 without a lock file; -1 when it cannot be read.
  virtual int16_t CountDatabaseUsers(const QString& databasePath) = 0;
  // Takes a slot for this process; false when none could be taken.
  virtual bool AcquireDatabaseSlot(const QString& databasePath) = 0;
  virtual void ReleaseDatabaseSlot(const QString& databasePath) = 0;
  // The exclusive claim of whoever swaps, restores or re-keys the database (DatabaseLockFile):
  // false when another program claims it or the lock file cannot be used.
  virtual bool ClaimDatabase(const QString& databasePath) = 0;
  virtual void ReleaseDatabaseClaim(const QString& databasePath) = 0;
  // True when a claim is held, also one of this program, or when it cannot be asked.
  virtual bool IsDatabaseClaimed(const QString& databasePath) = 0;

  // --- Locale, screen, single instance ------------------------------------------------------
  // The locale's currency symbol, read once per run, at most 10 characters; "" when the locale
  // has none (the C locale), which means "not set".
  virtual QString LocaleCurrencySymbol() = 0;
  virtual QSize ScreenSize() = 0;
  // True when this is the only instance; otherwise asks the running one to come to the front.
  virtual bool AcquireSingleInstance(const QString& name) = 0;
  // Called in the running instance when a second start asked it to come to the front.
  virtual void SetActivationHandler(std::function<void()> handler) = 0;

  // --- Programs and the computer ------------------------------------------------------------
  // Starts a program with an argument vector, never through a shell.
  virtual bool RunProgram(const QString& program, const QStringList& arguments) = 0;
  // The program named as the session's shell ("system.ini" [boot] shell= in the user's data
  // folder, where the session script reads it), "" when none is set or the file is missing;
  // nullopt when the file exists but cannot be read.
  virtual std::optional<QString> ReadShellSetting() = 0;
  virtual bool WriteShellSetting(const QString& shell) = 0;
  // True where the session script that lets the program replace the desktop is installed.
  virtual bool IsTerminalModeAvailable() = 0;
  // The server program's autostart command (argument vector), empty when none is configured.
  virtual QStringList ServerAutostartCommand() = 0;
  virtual bool ShutdownComputer(bool restart) = 0;

  // --- Hooks through which lower layers show something -------------------------------------
  // The plain system message box; returns the MessageBoxResult of the button pressed.
  virtual int SystemMessageBox(const QString& text, unsigned style) = 0;
  virtual void MessageBeep(unsigned type) = 0;
  // A named system sound ("Minimize").
  virtual void PlaySystemSound(const QString& alias) = 0;
  // The folder picker; "" when cancelled.
  virtual QString BrowseForFolder(const QString& title) = 0;
  // Sleeps for the given milliseconds (waits on the server go through here).
  virtual void Sleep(int milliseconds) = 0;
};

// The gui library installs the dialogs behind the hooks of the Linux platform with these.
using MessageBoxHook = std::function<int(const QString& text, unsigned style)>;
using FolderPickerHook = std::function<QString(const QString& title)>;
using ScreenSizeHook = std::function<QSize()>;
using BeepHook = std::function<void(unsigned type)>;
using SystemSoundHook = std::function<void(const QString& alias)>;
void InstallMessageBoxHook(MessageBoxHook hook);
void InstallFolderPickerHook(FolderPickerHook hook);
void InstallScreenSizeHook(ScreenSizeHook hook);
void InstallBeepHook(BeepHook hook);
void InstallSystemSoundHook(SystemSoundHook hook);

/*
 * Implements Platform for Linux. Folder, disk and file queries go through POSIX calls and the
 * mount table. Profile files are read and written through IniFile. Database slots and claims keep
 * one DatabaseLockFile per path in maps, so a lock lasts as long as its map entry. Dialogs, sounds
 * and the screen size go through hooks that the free Install* functions store in one shared
 * struct, and each call looks the hook up afresh, so a hook installed late still takes effect. The
 * program folder and the currency symbol are worked out on the first call and cached for the run.
 */
#include "platform/LinuxPlatform.h"

#include "platform/DatabaseLockFile.h"
#include "platform/DesktopEntry.h"
#include "platform/DriveTypes.h"
#include "platform/FileMoves.h"
#include "platform/IniFile.h"
#include "platform/MountTable.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The functions the gui library installed. An empty function means none is installed, and every
// caller then falls back to a quiet default.
struct Hooks {
  MessageBoxHook messageBox;
  FolderPickerHook folderPicker;
  ScreenSizeHook screenSize;
  BeepHook beep;
  SystemSoundHook systemSound;
};

// A function-local static is built on first use, so the hooks exist before any Install* call, and
// every installer and reader shares this one instance.
Hooks& InstalledHooks() {
  static Hooks hooks;
  return hooks;
}

// The path made absolute and clean; symbolic links are resolved where the path exists, so that
// the mount found is the one really holding it.
QString AbsolutePath(const QString& path) {
  // An empty path stands for the current folder. canonicalFilePath is empty for a path that does
  // not exist, and then only lexical clean-up is done: a missing /mnt/x/../y gives /mnt/y.
  const QFileInfo info(path.isEmpty() ? QDir::currentPath() : path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString WithClosingSlash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A Windows wildcard pattern (* any run of characters, ? one character, case ignored).
QRegularExpression WildcardExpression(const QString& pattern) {
  // Every character other than * and ? is escaped, and the pattern is anchored so the whole name
  // must match. For example "*.ini" becomes ".*\.ini", which matches "a.ini" but not "a.ini.bak".
  QString expression;
  for (const QChar c : pattern) {
    if (c == u'*')
      expression += u".*"_s;
    else if (c == u'?')
      expression += u'.';
    else
      expression += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::CaseInsensitiveOption);
}

} // namespace

void InstallMessageBoxHook(MessageBoxHook hook) { InstalledHooks().messageBox = std::move(hook); }
void InstallFolderPickerHook(FolderPickerHook hook) {
  InstalledHooks().folderPicker = std::move(hook);
}
void InstallScreenSizeHook(ScreenSizeHook hook) { InstalledHooks().screenSize = std::move(hook); }
void InstallBeepHook(BeepHook hook) { InstalledHooks().beep = std::move(hook); }
void InstallSystemSoundHook(SystemSoundHook hook) {
  InstalledHooks().systemSound = std::move(hook);
}

LinuxPlatform::LinuxPlatform() = default;
LinuxPlatform::~LinuxPlatform() = default;

// --- Folders and files ---------------------------------------------------------------------------

QString LinuxPlatform::ProgramFolder() {
  // Computed once and kept, so a later change of the variable or of the current folder does not
  // move the program folder.
  if (!m_programFolder) {
    QString folder = qEnvironmentVariable(kDataFolderVariable);
    if (folder.isEmpty()) {
      // Only this default folder is made here; a folder named by the variable is left alone.
      folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/tavik"_s;
      QDir().mkpath(folder);
    }
    // A relative value of the variable is resolved once against the current folder.
    m_programFolder = QDir::cleanPath(QDir(folder).absolutePath());
  }
  return *m_programFolder;
}

bool LinuxPlatform::IsProgramFolderNamed() {
  return !qEnvironmentVariableIsEmpty(kDataFolderVariable);
}

QString LinuxPlatform::EarlierProgramFolder() {
  if (!qEnvironmentVariableIsEmpty(kDataFolderVariable)) return QString();
  // Both sides are canonical, so links or different spellings of the same folder compare equal and
  // give "".
  const QString executableFolder = QFileInfo(u"/proc/self/exe"_s).canonicalPath();
  const QString programFolder = QFileInfo(ProgramFolder()).canonicalFilePath();
  return executableFolder == programFolder ? QString() : executableFolder;
}

int64_t LinuxPlatform::GetDiskFree(const QString& path, int64_t* total) {
  struct statvfs info {};
  // f_bavail counts the blocks free to unprivileged callers and f_blocks counts all blocks, both
  // in f_frsize units. For example, 1000 blocks of 4096 bytes give 4096000.
  if (::statvfs(QFile::encodeName(path).constData(), &info) != 0) return -1;
  if (total != nullptr)
    *total = static_cast<int64_t>(info.f_blocks) * static_cast<int64_t>(info.f_frsize);
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

bool LinuxPlatform::IsFolderReadOnly(const QString& folder) {
  // A fresh file of our own: a fixed name could be a file of the operator's that must survive.
  QByteArray name = QFile::encodeName(WithClosingSlash(folder) + u".tavik-schreibtest-XXXXXX"_s);
  // mkstemp replaces the trailing X's and creates the file exclusively, so it never opens an
  // existing file. Any failure, such as a refused permission, a read-only mount or a missing
  // folder, counts as read-only.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return true;
  ::close(fd);
  ::unlink(name.constData());
  return false;
}

bool LinuxPlatform::IsFileReadOnly(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // A missing file can still be created, so it is not read-only; any other refusal, such as EACCES
  // or EROFS, is.
  if (::access(name.constData(), W_OK) != 0) return errno != ENOENT;
  // A file without any write permission was protected on purpose; an account that may write it
  // all the same (the administrator's) honours that, as editors do.
  struct stat info {};
  // Reached only when access allowed writing. A file with no write bit at all is still reported
  // read-only, for example mode 0444 under root.
  return ::stat(name.constData(), &info) == 0 &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

QString LinuxPlatform::GetPathRoot(const QString& path) {
  // The table is read anew on each call, so mounts made while the program runs are seen.
  const MountTable mounts = MountTable::ReadSystem();
  const MountEntry* mount = mounts.FindMount(AbsolutePath(path));
  // When no mount holds the path, for example because the table could not be read, the root is
  // returned.
  return mount != nullptr ? mount->mountPoint : u"/"_s;
}

unsigned LinuxPlatform::GetPathDriveType(const QString& path) {
  const MountTable mounts = MountTable::ReadSystem();
  const MountEntry* mount = mounts.FindMount(AbsolutePath(path));
  return mount != nullptr ? DriveTypeOfMount(*mount, u"/sys"_s) : DRIVE_UNKNOWN;
}

QString LinuxPlatform::GetLocalComputerName() { return QSysInfo::machineHostName(); }

bool LinuxPlatform::ListFiles(const QString& folder, const QString& pattern, QStringList* files) {
  // Cleared first, so the list is empty whenever false is returned.
  files->clear();
  const QDir dir(folder);
  if (!dir.exists() || !dir.isReadable()) return false;
  const QRegularExpression wildcard = WildcardExpression(pattern);
  const QString prefix = WithClosingSlash(folder);
  bool anyMatch = false;
  // Hidden and system entries are listed too, so a pattern such as * also matches dot files.
  const QFileInfoList entries = dir.entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    // Folders count for the return value but never enter the list. A folder x.ini matched by *.ini
    // makes the result true with nothing added.
    if (!wildcard.match(entry.fileName()).hasMatch()) continue;
    anyMatch = true;
    if (!entry.isDir()) files->append(prefix + entry.fileName());
  }
  return anyMatch;
}

QStringList LinuxPlatform::SystemConfigFolders() {
  QStringList folders;
  // Relative entries are not valid there and are passed over.
  for (const QString& folder :
       qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(folder)) folders.append(QDir::cleanPath(folder));
  // An unset or empty variable, or one holding only relative entries, gives /etc/xdg. For example
  // ":etc:/opt/cfg/" gives only /opt/cfg.
  if (folders.isEmpty()) folders.append(u"/etc/xdg"_s);
  return folders;
}

QString LinuxPlatform::SystemSettingsFile() {
  for (const QString& folder : SystemConfigFolders()) {
    const QString file = folder + u"/tavik/tavik.ini"_s;
    // A link to nowhere, or a folder this account may not search, hides a file meant for it.
    struct stat info {};
    // lstat does not follow a final link, so a dangling link still counts as found. Any error
    // other than ENOENT or ENOTDIR, such as EACCES, also stops the search here, so the caller
    // reports this folder instead of taking a later one.
    if (::lstat(QFile::encodeName(file).constData(), &info) == 0 ||
        (errno != ENOENT && errno != ENOTDIR))
      return file;
  }
  return QString();
}

QString LinuxPlatform::SystemSettingsPlace() {
  // Relies on SystemConfigFolders returning at least one folder, as this class's version always
  // does.
  return SystemConfigFolders().constFirst() + u"/tavik/tavik.ini"_s;
}

QString LinuxPlatform::AccountName() {
  // The effective user id is used, so a program running under another account names that account.
  const uid_t uid = ::geteuid();
  // The entry's strings must fit in these 16384 bytes; when getpwuid_r fails or finds no entry,
  // the number is returned instead.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return QFile::decodeName(found->pw_name);
  // An account without an entry in the password database is known by its number.
  return QString::number(uid);
}

// --- Profile files -------------------------------------------------------------------------------

bool LinuxPlatform::WriteFileBytes(int fd, const char* data, int64_t size) {
  // A short write advances data and size and loops again. EINTR retries the same chunk; any other
  // error returns false with errno as write left it.
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

bool LinuxPlatform::SyncFile(int fd) { return ::fsync(fd) == 0; }

bool LinuxPlatform::RenameFile(const QString& from, const QString& to, bool replace) {
  // RenameNoReplace refuses an existing target, while rename() replaces one.
  if (!replace) return RenameNoReplace(from, to);
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString LinuxPlatform::GetPrivateProfileString(const QString& section, const QString& key,
                                               const QString& defaultValue, const QString& file) {
  IniFile ini(file);
  // Load fails only for a file that exists but cannot be read, and then the default is returned,
  // just as for a missing key.
  if (!ini.Load()) return defaultValue;
  return ini.ProfileValue(section, key).value_or(defaultValue);
}

bool LinuxPlatform::WritePrivateProfileString(const QString& section, const QString& key,
                                              const QString& value, const QString& file) {
  IniFile ini(file);
  if (!ini.Load()) return false; // never replace a file whose other entries could not be read
  // SetValue reports no change both for a value written again unchanged and for removing a missing
  // key. Only the removal is cut short here; an unchanged write still goes to Save, which leaves
  // an identical file alone.
  if (!ini.SetValue(section, key, value) && value.isNull()) return true; // nothing to remove
  return ini.Save();
}

// --- Holders of a database file ------------------------------------------------------------------

int16_t LinuxPlatform::CountDatabaseUsers(const QString& databasePath) {
  return DatabaseLockFile::CountHolders(databasePath);
}

bool LinuxPlatform::AcquireDatabaseSlot(const QString& databasePath) {
  // operator[] creates the entry on first use. A failed Acquire erases it again, and
  // ReleaseDatabaseSlot also only erases it, so the slot is given up by destroying its
  // DatabaseLockFile.
  std::unique_ptr<DatabaseLockFile>& slot = m_databaseSlots[databasePath];
  if (!slot) slot = std::make_unique<DatabaseLockFile>(databasePath);
  if (slot->Acquire(GetLocalComputerName())) return true;
  m_databaseSlots.erase(databasePath);
  return false;
}

void LinuxPlatform::ReleaseDatabaseSlot(const QString& databasePath) {
  m_databaseSlots.erase(databasePath);
}

bool LinuxPlatform::ClaimDatabase(const QString& databasePath) {
  // A second claim of the same path in this process succeeds without touching the lock file.
  if (m_databaseClaims.count(databasePath)) return true;
  auto claim = std::make_unique<DatabaseLockFile>(databasePath);
  // The claim is stored only on success, so a failed claim leaves no entry behind.
  if (!claim->Claim()) return false;
  m_databaseClaims[databasePath] = std::move(claim);
  return true;
}

void LinuxPlatform::ReleaseDatabaseClaim(const QString& databasePath) {
  m_databaseClaims.erase(databasePath);
}

bool LinuxPlatform::IsDatabaseClaimed(const QString& databasePath) {
  // Asks the lock file rather than m_databaseClaims, so claims held by other programs count too.
  return DatabaseLockFile::IsClaimed(databasePath);
}

// --- Locale, screen, single instance -------------------------------------------------------------

QString LinuxPlatform::LocaleCurrencySymbol() {
  if (!m_currencySymbol) {
    m_currencySymbol = CurrencySymbolOf(QLocale::system());
  }
  return *m_currencySymbol;
}

QSize LinuxPlatform::ScreenSize() {
  const ScreenSizeHook& hook = InstalledHooks().screenSize;
  // An empty QSize when no hook is installed.
  return hook ? hook() : QSize();
}

bool LinuxPlatform::AcquireSingleInstance(const QString& name) {
  // Once acquired, later calls return true at once.
  if (m_singleInstance) return true;
  auto instance = std::make_unique<SingleInstance>();
  // The callback reads m_activationHandler at each activation, so a handler set after acquiring is
  // still called.
  if (!instance->Acquire(name, [this] {
        if (m_activationHandler) m_activationHandler();
      }))
    return false;
  m_singleInstance = std::move(instance);
  return true;
}

void LinuxPlatform::SetActivationHandler(std::function<void()> handler) {
  m_activationHandler = std::move(handler);
}

// --- Programs and the computer -------------------------------------------------------------------

bool LinuxPlatform::RunProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

QString LinuxPlatform::CurrencySymbolOf(const QLocale& locale) {
  // The C locale has none; nothing is invented for it.
  return locale.currencySymbol(QLocale::CurrencySymbol).left(10);
}

QString LinuxPlatform::ShellSettingFile() {
  // The session script reads this file before any program runs, so it cannot depend on where the
  // program lies: it finds it in the program folder as this does.
  return ProgramFolder() + u"/system.ini"_s;
}

std::optional<QString> LinuxPlatform::ReadShellSetting() {
  const QString file = ShellSettingFile();
  // A missing file means no shell is set. An existing file that cannot be opened gives nullopt,
  // which GetPrivateProfileString could not report, since it would just return the empty default.
  if (!QFileInfo::exists(file)) return QString();
  if (QFile readable(file); !readable.open(QIODevice::ReadOnly)) return std::nullopt;
  return GetPrivateProfileString(u"boot"_s, u"shell"_s, QString(), file);
}

bool LinuxPlatform::WriteShellSetting(const QString& shell) {
  const QString file = ShellSettingFile();
  // The folder is made first, so the write can succeed for an account that has never run the
  // program.
  QDir().mkpath(QFileInfo(file).path());
  return WritePrivateProfileString(u"boot"_s, u"shell"_s, shell, file);
}

QString LinuxPlatform::TerminalSessionFile() { return u"/usr/share/xsessions/tavik.desktop"_s; }

bool LinuxPlatform::IsTerminalModeAvailable() { return QFileInfo::exists(TerminalSessionFile()); }

QString LinuxPlatform::ServerAutostartFile() {
  // The user's entry first, then the system's (/etc/xdg/autostart), as autostart itself does.
  return QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                u"autostart/tavikserver.desktop"_s);
}

QStringList LinuxPlatform::ServerAutostartCommand() {
  const QString file = ServerAutostartFile();
  // Without an autostart entry the command is empty.
  return file.isEmpty() ? QStringList() : DesktopEntry::ExecCommand(file);
}

bool LinuxPlatform::ShutdownComputer(bool restart) {
  // Returns whether systemctl could be started, not whether the computer actually shuts down.
  return QProcess::startDetached(u"systemctl"_s, {restart ? u"reboot"_s : u"poweroff"_s});
}

// --- Hooks -------------------------------------------------------------------------------------

int LinuxPlatform::FirstButtonOf(unsigned style) {
  // Only the low four bits choose the buttons, so icon bits are masked off. For example 0x24
  // (MB_ICONQUESTION | MB_YESNO) gives MB_YESNO and so IDYES.
  switch (style & 0x0Fu) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

int LinuxPlatform::SystemMessageBox(const QString& text, unsigned style) {
  const MessageBoxHook& hook = InstalledHooks().messageBox;
  if (hook) return hook(text, style);
  // Without a hook nothing is shown: the text goes to stderr and the first button counts as
  // pressed, so the caller never waits.
  std::fprintf(stderr, "TAVIK: %s\n", text.toUtf8().constData());
  return FirstButtonOf(style);
}

void LinuxPlatform::MessageBeep(unsigned type) {
  const BeepHook& hook = InstalledHooks().beep;
  if (hook) hook(type);
}

void LinuxPlatform::PlaySystemSound(const QString& alias) {
  const SystemSoundHook& hook = InstalledHooks().systemSound;
  if (hook) hook(alias);
}

QString LinuxPlatform::BrowseForFolder(const QString& title) {
  const FolderPickerHook& hook = InstalledHooks().folderPicker;
  return hook ? hook(title) : QString();
}

void LinuxPlatform::Sleep(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

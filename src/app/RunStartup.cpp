#include "app/RunStartup.h"

#include "app/CurrencyConversion.h"
#include "app/DayTimer.h"
#include "app/EarlierProgramFolder.h"
#include "app/MoveNote.h"
#include "app/ProgramExit.h"
#include "app/StartupMaintenance.h"
#include "app/SystemSettings.h"
#include "app/TerminalMode.h"
#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "common/ShellSetting.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/LastSeenNote.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "net/ServerConnection.h"
#include "platform/AccessRefusal.h"
#include "platform/Platform.h"
#include "platform/SystemServices.h"
#include "services/CodeEntry.h"
#include "services/HelpImport.h"
#include "ui/PanelColors.h"
#include "ui/VMAboutDlg.h"
#include "ui/VMLoginDlg.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <new>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinimumScreenWidth = 800;
constexpr int kMinimumScreenHeight = 600;
constexpr int16_t kStartLoginRoles = ROLE_LENDER | ROLE_ADMIN;

// The splash window from the first step until the sequence returns, whichever way it returns.
class Splash {
public:
  Splash() : m_window(new VMAboutDlg(false, nullptr)) { m_window->Create(); }
  ~Splash() { Close(); }
  Splash(const Splash&) = delete;
  Splash& operator=(const Splash&) = delete;

  void Close() {
    if (!m_window) return;
    m_window->DestroyWindow();
    m_window.reset();
  }

private:
  std::unique_ptr<VMAboutDlg> m_window;
};

void Say(const QString& text) { MessageQuestion::Ask(text, u"OK"_s); }

// Where the library was last seen, when the program let go of it outside its name (its folder
// renamed or gone): a sentence for the start's message about a folder it cannot find.
QString LastSeen() {
  const std::optional<LastSeenNote> seen = LastSeenNote::Read();
  return seen ? seen->Sentence() : QString();
}

// A Windows colour value (0x00BBGGRR).
QColor FromColorRef(int32_t colorRef) {
  const auto value = static_cast<uint32_t>(colorRef);
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

// The folder whose settings file the start reads: the one the program folder's file refers to,
// else the program folder.
QString ReferredFolder() {
  const QString folder = ReadFolderKey(SettingsFilePath(g_strProgramFolder));
  return folder.isEmpty() || folder == u"."_s ? g_strProgramFolder : folder;
}

// Why this account may not read its settings file or the one of the folder it refers to (an
// account taken out of the shared folder's group, say); "" when nothing refuses access.
QString SettingsAccessRefusal() {
  const QString own = SettingsFilePath(g_strProgramFolder);
  if (const QString refusal = AccessRefusal::For(own); !refusal.isEmpty()) return refusal;
  const QString folder = ReferredFolder();
  if (folder == g_strProgramFolder) return QString();
  return AccessRefusal::For(SettingsFilePath(folder));
}

// The login at start, asked again from the beginning after a wrong password; false when it was
// cancelled.
bool LoginAtStart() {
  for (;;) {
    VMLoginDlg login(kStartLoginRoles, nullptr);
    const int result = login.DoModal();
    if (result == IDCANCEL) return false;
    if (result != VMLoginDlg::kWrongPassword) return true;
  }
}

// The steps that follow the splash window; false when the start ended.
class StartupSteps {
public:
  explicit StartupSteps(Splash& splash) : m_splash(splash) {}

  bool Run();
  // Ends the run with ExitProgram's flags; always false.
  bool EndStart(bool endWindows, bool restart, bool maintain) {
    m_splash.Close();
    ExitProgram(endWindows, restart, maintain);
    return false;
  }

private:
  // A program folder the account named ($TAVIK_DATA_DIR) that is not there (a stick not plugged
  // in, a share not mounted) is made only when the operator says so: the day's work would go into
  // a new library on the local disk. False when the start ended ("Nein", or it could not be made).
  bool MakeNamedProgramFolder();
  // The files of an earlier version beside the executable move into the program folder once;
  // false when the start ended (another program kept the folders too long).
  bool MoveEarlierProgramFolder();
  // An account's first start takes the settings for all accounts; false when the start ended
  // (that file cannot be used).
  bool TakeSystemSettings();
  // An account's first start after another account moved the library out of the earlier folder
  // says where it went and asks before it starts on the demo; false when the start ended.
  bool AskAboutMovedLibrary();
  bool ReadSettings();
  // An account that may not read the database (taken out of the library's group, say) is told
  // which folder or file it is and which group it needs, as at its first start: the open would
  // take that for write protection. False when the start ended.
  bool CheckDatabaseAccess();
  // Only a missing setting file means the desktop; one that cannot be read ends the start.
  bool ReadShellSetting();
  bool CheckScreen();
  bool CheckCurrencySymbol();
  // The terminal-mode question; false when it was asked (every answer ends the start).
  bool AskTerminalMode();

  Splash& m_splash;
  bool m_terminalModeAvailable = false;
  // This account's shell setting (common/ShellSetting.h): "" when not chosen yet.
  QString m_shell;
};

bool StartupSteps::Run() {
  Platform& platform = Platform::Instance();
  g_strProgramFolder = platform.ProgramFolder();
  if (g_strProgramFolder.size() > 1 && g_strProgramFolder.endsWith(u'/'))
    g_strProgramFolder.chop(1);
  if (!MakeNamedProgramFolder() || !MoveEarlierProgramFolder()) return false;
  g_bNetworkFolder = GetPathDriveType(g_strProgramFolder) == DRIVE_REMOTE;
  // Where the terminal session is installed, the program can take the place of the desktop.
  m_terminalModeAvailable = platform.IsTerminalModeAvailable();

  // Known before the settings file is written there: only this start may install a bundled
  // database unasked, and only in the account's own data folder.
  const bool firstStart = SystemSettings::IsFirstStart(g_strProgramFolder);
  if (!TakeSystemSettings() || !AskAboutMovedLibrary() || !ReadSettings() || !CheckDatabaseAccess())
    return false;
  QDir::setCurrent(g_strDatabaseFolder);
  ReadOptionMarkers();
  ReadWorkstationSettings();

  if (m_terminalModeAvailable && !g_bNetworkFolder && !ReadShellSetting()) return false;
  g_bTerminalMode = !IsDesktopShell(m_shell);

  if (!CheckScreen() || !CheckCurrencySymbol()) return false;

  FirstRunInstall::SetFirstStartFolder(firstStart ? g_strProgramFolder : QString());
  const int opened = OpenDatabaseChecked();
  FirstRunInstall::SetFirstStartFolder(QString());
  if (opened != 0) return EndStart(g_bTerminalMode, opened == kResultWindowsReactivated, false);
  ConnectToServer();
  SetFirstUseDates();
  if (!AskTerminalMode()) return false;
  PurgeOldHolidays();
  ConvertCurrency();
  if (g_pConfigSet->m_Run_PWordAtStart && !LoginAtStart())
    return EndStart(g_bTerminalMode, false, false);
  g_bAdminRights = false;
  CountStart();
  StartDayTimer();
  // A new database folder gets the shipped help texts; a folder with its own file keeps it.
  InstallStandardHelpTextFile(g_strDatabaseFolder);
  ImportHelpTexts();
  StartServerAutostart();
  RenumberUserCodes();
  PanelColors::Set(FromColorRef(g_pConfigSet->m_Misc_Blue),
                   FromColorRef(g_pConfigSet->m_Misc_Green),
                   FromColorRef(g_pConfigSet->m_Misc_Red));
  m_splash.Close();
  return true;
}

bool StartupSteps::MakeNamedProgramFolder() {
  if (!Platform::Instance().IsProgramFolderNamed() || QFileInfo::exists(g_strProgramFolder))
    return true;
  if (MessageQuestion::Ask(u"Der Datenordner '"_s + g_strProgramFolder +
                               u"' ist nicht vorhanden."_s + LastSeen() +
                               u" Soll er angelegt werden?"_s,
                           u"Nein"_s, u"Ja"_s) != 2)
    return EndStart(false, false, false);
  if (QDir().mkpath(g_strProgramFolder)) return true;
  Say(u"Der Datenordner '"_s + g_strProgramFolder +
      u"' konnte nicht angelegt werden. Bitte prüfen Sie, ob der Ordner darüber erreichbar ist und "
      u"beschrieben werden darf. TAVIK wird beendet."_s);
  return EndStart(false, false, false);
}

bool StartupSteps::MoveEarlierProgramFolder() {
  const QString earlierFolder = Platform::Instance().EarlierProgramFolder();
  EarlierProgramFolder earlier(earlierFolder, g_strProgramFolder);
  switch (earlier.Move()) {
    case EarlierProgramFolder::Result::NothingToMove:
      return true;
    case EarlierProgramFolder::Result::Moved:
      Say(earlier.MovedMessage());
      return true;
    case EarlierProgramFolder::Result::BothHoldALibrary:
      Say(earlier.BothHoldALibraryMessage());
      return true;
    case EarlierProgramFolder::Result::Failed:
      Say(earlier.FailedMessage());
      // Nothing moved: this run keeps to the earlier folder, the next start tries again.
      g_strProgramFolder = earlierFolder;
      return true;
    case EarlierProgramFolder::Result::Busy:
      Say(earlier.BusyMessage());
      return EndStart(false, false, false);
  }
  return true;
}

bool StartupSteps::TakeSystemSettings() {
  SystemSettings system(g_strProgramFolder);
  if (system.Take() != SystemSettings::Result::Refused) return true;
  Say(system.Message());
  return EndStart(false, false, false);
}

bool StartupSteps::AskAboutMovedLibrary() {
  Platform& platform = Platform::Instance();
  const QString earlierFolder = platform.EarlierProgramFolder();
  if (!SystemSettings::IsFirstStart(g_strProgramFolder)) return true;
  QString question;
  if (const std::optional<MoveNote> note = MoveNote::Read(earlierFolder)) {
    if (note->DataFolder() == g_strProgramFolder) return true;
    question = note->Question(earlierFolder, platform.SystemSettingsPlace());
  } else if (MoveNote::Exists(earlierFolder)) {
    // A note that cannot be read still says that the library went somewhere.
    question = MoveNote::UnreadableQuestion(earlierFolder, platform.SystemSettingsPlace());
  } else {
    return true;
  }
  // "Nein" writes nothing, so the next start is a first start again and finds a settings file
  // for all accounts written meanwhile.
  if (MessageQuestion::Ask(question, u"Nein"_s, u"Ja"_s) == 2) return true;
  return EndStart(false, false, false);
}

bool StartupSteps::ReadSettings() {
  bool notWritten = false;
  if (ReadIniFile(true, g_strProgramFolder, true, &notWritten)) return true;
  // A read-only data folder: the file was read, only its rewrite failed.
  if (notWritten) {
    Say(SettingsNotWrittenMessage() + u" TAVIK wird beendet."_s);
  } else if (const QString refusal = SettingsAccessRefusal(); !refusal.isEmpty()) {
    Say(refusal + u" TAVIK wird beendet."_s);
  } else {
    // Mostly the folder the settings refer to, on a share that is not mounted just now.
    const QString folder = ReferredFolder();
    Say(u"Die Datei '"_s + SettingsFilePath(folder) +
        u"' konnte nicht gelesen werden. Bitte prüfen Sie, ob das Verzeichnis '"_s + folder +
        u"' erreichbar ist."_s + LastSeen() + u" TAVIK wird beendet."_s);
  }
  return EndStart(false, false, false);
}

bool StartupSteps::CheckDatabaseAccess() {
  const QString refusal = LibraryAccessRefusal(g_strDatabaseFolder);
  if (refusal.isEmpty()) return true;
  Say(refusal + u" TAVIK wird beendet."_s);
  return EndStart(false, false, false);
}

bool StartupSteps::ReadShellSetting() {
  const std::optional<QString> shell = Platform::Instance().ReadShellSetting();
  if (shell) {
    m_shell = *shell;
    return true;
  }
  Say(u"Die Datei 'system.ini' konnte nicht gelesen werden. TAVIK wird beendet."_s);
  return EndStart(false, false, false);
}

bool StartupSteps::CheckScreen() {
  const QSize screen = Platform::Instance().ScreenSize();
  if (screen.width() >= kMinimumScreenWidth && screen.height() >= kMinimumScreenHeight) return true;
  Say(u"TAVIK kann nur auf einem Bildschirm mit einer Auflösung von mindestens 800x600 "
      u"Punkten laufen."_s);
  ReactivateWindows();
  return EndStart(false, false, false);
}

bool StartupSteps::CheckCurrencySymbol() {
  if (Platform::Instance().LocaleCurrencySymbol() != u"DM"_s) return true;
  if (MessageQuestion::Ask(
          u"Bitte beachten Sie: Sie haben noch immer 'DM' als aktuelle Währung für das System "
          u"eingestellt. Sie sollten '€' als Währung einstellen. Soll TAVIK jetzt beendet werden, "
          u"damit Sie das Währungssymbol anpassen können?"_s,
          u"Nein"_s, u"Ja"_s) != 2) {
    return true;
  }
  // There is no regional-settings dialog to open here: the operator changes the locale.
  Say(u"Bitte stellen Sie in den Ländereinstellungen des Systems (Gebietsschema für Währungen, "
      u"LC_MONETARY) ein Gebietsschema mit dem Euro ein, z.B. 'de_DE.UTF-8', und starten TAVIK "
      u"anschließend neu."_s);
  return EndStart(false, false, false);
}

bool StartupSteps::AskTerminalMode() {
  // The setting is the library's, which the staff accounts share with the terminal's: each
  // account is asked once, and its answer stays with it.
  if (!m_terminalModeAvailable || g_bNetworkFolder || !g_pConfigSet->m_Run_DeactivateWindows ||
      !m_shell.isEmpty()) {
    return true;
  }
  const int answer = MessageQuestion::Ask(
      u"TAVIK ist so konfiguriert, nur bei deaktivierter Arbeitsoberfläche (Desktop) ausgeführt zu "
      u"werden. Soll TAVIK jetzt oder erst beim nächsten Computerstart gestartet werden ?"_s,
      u"Abbruch"_s, u"bei Computerstart"_s, u"TAVIK jetzt starten"_s,
      // "Abbruch" writes the desktop into this account's settings: no stray Escape gives it.
      MessageQuestion::Escape::NoAnswer);
  if (answer != 2 && answer != 3) {
    // This account keeps its desktop and is not asked again.
    if (!SetWindowsShell(true))
      Say(u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die Antwort 'Abbruch' gilt "
          u"deshalb nur für diesen Start; beim nächsten Start fragt TAVIK wieder."_s);
    return EndStart(false, false, false);
  }
  if (!SetWindowsShell(false)) {
    Say(u"Die Datei 'system.ini' konnte nicht geschrieben werden. TAVIK wurde nicht an Stelle der "
        u"Arbeitsoberfläche (Desktop) eingetragen."_s);
    return EndStart(false, false, false);
  }
  const bool restartNow = answer == 3;
  return EndStart(restartNow, restartNow, false);
}

} // namespace

bool RunStartup() {
  Splash splash;
  StartupSteps steps(splash);
  try {
    return steps.Run();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    // A library found damaged after the open refused a write of the start: the maintained close
    // judges it and promises the hard-disk copy's write-back, which the next start keeps.
    if (error.Code() == DbException::kWritesStopped) return steps.EndStart(false, false, true);
  } catch (const std::bad_alloc&) {
    ErrorGuard::ShowMemoryError();
  }
  return steps.EndStart(false, false, false);
}

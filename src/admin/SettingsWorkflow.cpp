#include "admin/SettingsWorkflow.h"

#include "admin/AdminMenuButtons.h"
#include "admin/VMSettingsDlg.h"
#include "common/SettingsFile.h"
#include "common/ShellSetting.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/LibraryReopen.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "net/ServerConnection.h"
#include "services/VariableFieldLabels.h"
#include "ui/VMMessageDlg.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

int SettingsWorkflow::Run(VMDialog& menu, AdminMenuButtons& buttons) {
  menu.ShowWindow(SW_HIDE);
  g_pConfig->Edit();
  int result = 0;
  QString computer;
  int32_t port = 0;
  QString password;
  bool terminalModeTurnedOn = false;
  AtomicWrite::Outcome saved = AtomicWrite::Outcome::Failed;
  {
    VMSettingsDlg dialog(&menu);
    // Saved while the dialog stands: a save another workstation's write kept out leaves every
    // edit in it, to be saved with "OK" again.
    dialog.SetSave([&saved, &dialog] {
      saved = Save(dialog.InstitutionName(), dialog.LibraryName());
      return saved != AtomicWrite::Outcome::Busy;
    });
    result = dialog.DoModal();
    computer = dialog.ServerComputer();
    port = dialog.ServerPort();
    password = dialog.DatabasePassword();
    terminalModeTurnedOn = dialog.TerminalModeTurnedOn();
  }
  if (result != 1) {
    g_pConfig->CancelUpdate();
    menu.ShowWindow(SW_SHOW);
    return kMenuStays;
  }
  menu.ShowWindow(SW_SHOW);
  // Nothing else is applied from settings that were not saved.
  if (saved != AtomicWrite::Outcome::Committed) return kMenuStays;

  bool databaseLost = false;
  const QString notice = ApplyServerValues(computer, port, password, databaseLost);
  if (!notice.isEmpty()) VMMessageDlg::ShowNotice(notice, &menu);
  if (databaseLost) {
    LibraryReopen::SayTheEnd();
    return kNoDatabase;
  }
  SetVariableFieldLabels();
  buttons.EnableLendingButtons();
  return SwitchShell(menu, buttons, terminalModeTurnedOn);
}

AtomicWrite::Outcome SettingsWorkflow::Save(const QString& institution, const QString& library) {
  const AtomicWrite::Outcome saved = AtomicWrite::Attempt(*g_pDatabase, [&] {
    g_pConfig->Update();
    g_pInfo->Edit();
    g_pInfoSet->m_Per_Institution = institution;
    g_pInfoSet->m_Per_Library = library;
    g_pInfo->Update();
    return true;
  });
  if (saved == AtomicWrite::Outcome::Committed) return saved;
  // Refused before anything was written: the edit is still pending as it was.
  const bool pending = g_pConfigSet->GetEditMode() == RecordSet::EditMode::Edit &&
                       g_pInfoSet->GetEditMode() == RecordSet::EditMode::None;
  if (saved == AtomicWrite::Outcome::Busy && pending) return saved;
  // Both records go back to what is stored (a write that stood was rolled back with the rest),
  // the field switches with them.
  const bool restored = ErrorGuard::Run(false, [] {
    for (RecordSet* record : std::initializer_list<RecordSet*>{g_pInfoSet, g_pConfigSet}) {
      record->CancelUpdate();
      record->Requery();
    }
  });
  g_pConfig->ApplyFieldSwitches();
  if (saved == AtomicWrite::Outcome::Failed || !restored) return AtomicWrite::Outcome::Failed;
  // A busy commit: the settings go into edit mode again, and the dialog's next "OK" fills them.
  return ErrorGuard::Run(false, [] { g_pConfig->Edit(); }) ? saved : AtomicWrite::Outcome::Failed;
}

QString SettingsWorkflow::ApplyServerValues(const QString& computer, int32_t port,
                                            const QString& password, bool& databaseLost) {
  const bool passwordChanged = password != g_strDatabasePassword;
  const bool serverChanged = port != g_lServerPort || computer != g_strServerComputer;
  if (!passwordChanged && !serverChanged) return QString();
  if (!ReleaseDatabase(true))
    return u"Achtung: Der Server konnte nicht angehalten werden. Deshalb konnten die neuen Werte "
           u"für das Datenbankpaßwort und/oder den Server-Port und/oder den Server-Computer nicht "
           u"geändert werden."_s;

  QString notice;
  if (passwordChanged) {
    const PasswordChange change = ChangeDatabasePassword(password);
    if (!change.changed) {
      notice = u"Achtung: Das Datenbankpaßwort konnte nicht geändert werden!"_s +
               (change.why.isEmpty() ? QString() : u' ' + change.why);
    } else if (password.isEmpty()) {
      // The file is not encrypted: without a password any installation opens it.
      notice = u"Achtung: Das Datenbankpaßwort wurde gelöscht, d.h. die Datenbank kann nun von "
               u"jeder TAVIK-Installation ohne Paßworteingabe geöffnet werden! Geben Sie im Dialog "
               u"'Grundeinstellungen' ein Datenbank-Paßwort ein um dies zu verhindern."_s;
    } else {
      notice = u"Achtung: Das Datenbankpaßwort wurde auf den Wert '"_s +
               QString(password.size(), u'*') +
               u"' gesetzt. Notieren Sie sich dieses Paßwort unbedingt an einer für andere "
               u"unzugänglichen Stelle, denn sollten Sie TAVIK irgendwann neu installieren und "
               u"diese Datenbank neu einlesen wollen benötigen Sie es wieder!"_s;
    }
    databaseLost = !IsDatabaseOpen(true);
  }
  if (serverChanged) {
    g_strServerComputer = computer;
    g_lServerPort = port;
    // The values hold for this run; the operator learns that the next start will not have them.
    if (!WriteIniFile()) {
      if (!notice.isEmpty()) notice += u"\n\n"_s;
      notice += SettingsNotWrittenMessage();
    }
  }
  if (!databaseLost) ReleaseDatabase(false);
  return notice;
}

int SettingsWorkflow::SwitchShell(VMDialog& menu, AdminMenuButtons& buttons, bool turnedOn) {
  // Off: the desktop is written on every accepted dialog, changed or not.
  if (!g_pConfigSet->m_Run_DeactivateWindows) {
    buttons.DisableProgramButtons();
    if (!SetWindowsShell(true)) {
      VMMessageDlg::ShowNotice(u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die "
                               u"Arbeitsoberfläche (Desktop) wurde nicht reaktiviert !"_s,
                               &menu);
      return kMenuStays;
    }
    if (!g_bTerminalMode) return kMenuStays;
    VMMessageDlg question(
        u"Soll TAVIK jetzt beendet und die Arbeitsoberfläche (Desktop) gestartet werden ?"_s,
        u"Nein"_s, u"Ja"_s, QString(), &menu);
    if (question.DoModal() != 2) return kMenuStays;
    // Not saved: only so that leaving the program restarts the computer.
    g_pConfigSet->m_Run_DeactivateWindows = true;
    return kExitAndRestart;
  }
  // The setting is the library's, which every account of the computer may share, while the
  // shell setting is this account's own: an account becomes the terminal only by its answer to
  // the start's question. Turning the setting on here lets this account's next start ask again;
  // any other account keeps its answer.
  if (!turnedOn || IsProgramTheShell()) return kMenuStays;
  if (!ForgetShellChoice())
    VMMessageDlg::ShowNotice(u"Die Datei 'system.ini' konnte nicht geschrieben werden. TAVIK "
                             u"fragt deshalb beim nächsten Start nicht, ob es an Stelle der "
                             u"Arbeitsoberfläche (Desktop) laufen soll."_s,
                             &menu);
  return kMenuStays;
}

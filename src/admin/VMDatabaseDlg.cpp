/*
 * Runs the database maintenance actions: restoring a backup, installing the bundled demo or start
 * database, switching to the library in another folder, moving the library into another folder,
 * and taking up a file kept beside the database. Each action asks for confirmation, releases the
 * database (which disables the dialog), closes the library, does its file work, then reopens and
 * ends with 1, or with kNoDatabase when no library could be opened again. Release and Resume must
 * pair up on every path that goes on running. DatabaseFolderSettings snapshots the folder globals
 * before a switch or move changes them, so a failed open can go back to the old folder.
 */
#include "admin/VMDatabaseDlg.h"

#include "admin/VMKeptFilesDlg.h"
#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/connection/BundledInstall.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseMove.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/FoundRescue.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryReopen.h"
#include "data/connection/OtherWorkstationWrite.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "net/ServerConnection.h"
#include "net/ServerUi.h"
#include "platform/SystemServices.h"
#include "platform/WholeFileWriter.h"
#include "ui/ModalRunner.h"
#include "ui/PanelColors.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Help id handed to VMDialog with the template id.
constexpr uint16_t kDatabaseHelpId = 47;
// The location picture beside the database, copied along by a move.
const QString kLocationPicture = u"libpic.bmp"_s;

// The question before the move into a folder that holds a library: which library lies there, and
// that it is kept where the library moved in does not hold everything it holds.
QString FolderLibraryQuestion(const QString& folder) {
  // The database file the chosen folder would hold under the configured name, which the move would
  // overwrite.
  const QString there = QDir(folder).filePath(ConfigString(ConfigRole::DatabaseFile));
  QString text = u"In dem ausgewählten Verzeichnis existiert bereits eine TAVIK-Datenbank "_s +
                 LibraryFileLabel::Of(there) + u". Soll diese überschrieben werden?"_s;
  // Compares the library there with the one being moved; unless nothing would be lost, the
  // question adds how the moved library differs and the free name under which the one there is
  // kept aside.
  const WhoseLibrary::Loss loss =
      WhoseLibrary::Replacing(there, DatabaseFolderFile(ConfigRole::DatabaseFile));
  if (loss != WhoseLibrary::Loss::Nothing)
    text += u" Die Datenbank, die verschoben wird, ist "_s + WhoseLibrary::Described(loss) +
            u" als diese; sie wird deshalb unverändert als '"_s +
            KeptAsideFiles::FreeName(there, KeptAsideFiles::Kind::Replaced) + u"' aufbewahrt."_s;
  return text;
}

// One fixed explanatory label: its control id, its text and its place in template coordinates.
struct MaintenanceText {
  int id;
  QString text;
  QRect rect;
};

// A folder in the form its files are named with, links resolved, for comparing two folders.
QString ResolvedFolder(const QString& folder) {
  // canonicalFilePath yields an empty string for a path that does not exist, so the cleaned path
  // stands in for the comparison.
  const QString resolved = QFileInfo(folder).canonicalFilePath();
  return resolved.isEmpty() ? QDir::cleanPath(folder) : resolved;
}

// The database folder and what its settings file set, so that a failed change of folder can go
// back: reading the new folder's settings file replaces the server and password values and
// rewrites the program folder's file to refer to the new folder.
class DatabaseFolderSettings {
public:
  // The values are read when the object is built, so it must be constructed before the globals are
  // changed for the new folder.
  DatabaseFolderSettings()
      : m_folder(g_strDatabaseFolder), m_server(g_strServerComputer),
        m_password(g_strDatabasePassword), m_port(g_lServerPort), m_network(g_bNetworkFolder) {}

  // Back to the remembered folder; its settings files are written again (a file that cannot be
  // written shows in the open that follows).
  void Restore() const {
    g_strDatabaseFolder = m_folder;
    g_strServerComputer = m_server;
    g_strDatabasePassword = m_password;
    g_lServerPort = m_port;
    g_bNetworkFolder = m_network;
    // The globals alone would not restore the program folder's settings file, which the new
    // folder's settings had rewritten.
    WriteIniFile();
  }

private:
  QString m_folder;
  QString m_server;
  QString m_password;
  int32_t m_port;
  bool m_network;
};

} // namespace

VMDatabaseDlg::VMDatabaseDlg(QWidget* parent)
    : VMDialog(kDatabaseHelpId, 101, parent), m_fileOps(DatabaseInstaller::SystemFileOps()) {
  // Every label and button below is placed in this 340 by 294 template.
  SetTemplateSize(340, 294);
  const MaintenanceText texts[] = {
      {289, u"Wenn Sie eine gesicherte Datenbank einlesen möchten, klicken Sie hier:"_s,
       QRect(12, 40, 200, 20)},
      {466,
       u"Außerdem können Sie die aktuelle Datenbank durch die Start-Datenbank oder die "
       u"Demo-Datenbank ersetzen. Wenn Sie in die aktuelle Datenbank bereits relevante"_s,
       QRect(12, 66, 316, 18)},
      {469,
       u"Daten eingegeben haben, die Sie später wieder benutzen möchten, fertigen Sie vorher eine "
       u"Datensicherung an."_s,
       QRect(12, 84, 316, 18)},
      {471,
       u"Die Demo-Datenbank beinhaltet bereits einige Medientitel und Benutzer-Einträge, damit "
       u"Sie TAVIK auf bequeme Weise kennenlernen können."_s,
       QRect(12, 106, 200, 28)},
      {473,
       u"Die Start-Datenbank beinhaltet keine Medientitel und Benutzer-Einträge. Installieren Sie "
       u"sie, wenn Sie beginnen möchten, Ihre eigenen Daten zu erfassen."_s,
       QRect(12, 138, 200, 28)},
      {292,
       u"Wenn Sie eine andere, ggf. im Netzwerk liegende Datenbank öffnen möchten, klicken Sie "
       u"hier:"_s,
       QRect(12, 172, 200, 20)},
      {296,
       u"Wenn Sie die aktuelle Datenbank in ein anderes, ggf. im Netzwerk liegendes Verzeichnis "
       u"verschieben möchten, klicken Sie hier:"_s,
       QRect(12, 198, 200, 28)},
      {298,
       u"Wenn Sie die Dateien sehen möchten, die TAVIK neben der Datenbank aufbewahrt hat, "
       u"klicken Sie hier:"_s,
       QRect(12, 230, 200, 20)},
  };
  // Labels wrap so that the long texts fit their two-line rectangles.
  for (const MaintenanceText& t : texts) {
    auto* label = new VMColorStatic;
    label->setText(t.text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddControl(t.id, label, t.rect);
  }
  AddButton(kRestoreButton, u"Datenbank-Sicherung einlesen"_s, QRect(218, 42, 110, 16));
  AddButton(kInstallDemoButton, u"Demo-Datenbank installieren"_s, QRect(218, 112, 110, 16));
  AddButton(kInstallStartButton, u"Start-Datenbank installieren"_s, QRect(218, 144, 110, 16));
  AddButton(kSwitchButton, u"Datenbank wechseln"_s, QRect(218, 174, 110, 16));
  AddButton(kMoveButton, u"Datenbank verschieben"_s, QRect(218, 204, 110, 16));
  AddButton(kKeptFilesButton, u"Aufbewahrte Dateien"_s, QRect(218, 232, 110, 16));
  // IDCANCEL is not handled in OnCommand and falls to VMDialog.
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(268, 270, 60, 16));
}

bool VMDatabaseDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  GetDlgItem(kRestoreButton)->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMDatabaseDlg::OnCommand(int id) {
  switch (id) {
    case kRestoreButton:
      OnRestoreBackup();
      return true;
    case kInstallDemoButton:
    case kInstallStartButton:
      // Demo and start share one routine; only the button id picks the bundled kind.
      InstallDatabase(id == kInstallDemoButton);
      return true;
    case kSwitchButton:
      OnSwitchDatabase();
      return true;
    case kMoveButton:
      OnMoveDatabase();
      return true;
    case kKeptFilesButton:
      OnKeptFiles();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// Returns the message box's result; callers take 2 as the choice of caption2 and proceed only
// then.
int VMDatabaseDlg::Ask(const QString& text, const QString& caption1, const QString& caption2) {
  VMMessageDlg box(text, caption1, caption2, QString(), this);
  return box.DoModal();
}

bool VMDatabaseDlg::Release() {
  // When the database cannot be released the dialog stays enabled and nothing has changed.
  if (!ReleaseDatabase(true)) return false;
  setEnabled(false);
  return true;
}

// When a write from another workstation outlasts the release, the release is undone and false
// tells the caller to stop.
bool VMDatabaseDlg::ReleaseForFileWork() {
  if (!Release()) return false;
  if (!OtherWorkstationWrite::Outlasts()) return true;
  Resume();
  return false;
}

// Counterpart of Release: re-enables the dialog before the database is taken up again.
void VMDatabaseDlg::Resume() {
  setEnabled(true);
  ReleaseDatabase(false);
}

bool VMDatabaseDlg::CloseLibrary(const QString& notDone, LibraryClose::Steps steps) {
  // Only a close that leaves the library under its own name counts; any other outcome shows
  // notDone and stops the action.
  if (CloseDatabase(steps) == ClosedLibrary::UnderItsName) return true;
  Ask(notDone, u"OK"_s);
  return false;
}

bool VMDatabaseDlg::Reopen() {
  // The wait cursor lasts for the whole open; only kResultDone counts as opened.
  const ServerUi::WaitCursor waitCursor;
  return OpenDatabaseChecked() == kResultDone;
}

void VMDatabaseDlg::EndAfterReopen(bool opened) {
  // With no library open the dialog stays disabled and ends with kNoDatabase.
  if (!opened) {
    EndDialog(kNoDatabase);
    return;
  }
  Resume();
  EndDialog(1);
}

QString VMDatabaseDlg::ChooseFolder(const QString& title) {
  QString folder = ModalRunner::Instance().BrowseForFolder(title);
  // Drops one trailing slash, but not from a bare root: "/data/lib/" becomes "/data/lib", while
  // "/" stays.
  if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

// Three outcomes: the first stored backup path, or an empty string when there is none or the table
// fails for another reason; nullopt only after a busy error has been shown, which stops the
// restore.
std::optional<QString> VMDatabaseDlg::FirstBackupPath() {
  QString path;
  // Without the text table there are no stored paths, and the empty path lets the restore go on.
  if (g_pText == nullptr) return path;
  try {
    if (g_pText->SelectType(TextTypes::BackupPaths) > 0) {
      // Only the first path of the backup-path type is read.
      g_pText->SetPos(0);
      path = g_pText->GetText();
    }
  } catch (const DbException& error) {
    // A damaged library is what a restore is for: the file dialog then opens in the home folder.
    if (!error.IsBusy()) return QString();
    ErrorGuard::ShowDbError(error);
    return std::nullopt;
  }
  return path;
}

void VMDatabaseDlg::OnRestoreBackup() {
  if (Ask(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s, u"Abbruch"_s,
          u"Ja, ersetzen"_s) != 2)
    return;
  // The stored paths are read while the database is still open.
  const std::optional<QString> startFolder = FirstBackupPath();
  // A busy database stops here, before the release, so nothing needs resuming.
  if (!startFolder || !ReleaseForFileWork()) return;
  // ChooseBackupFile tells the operator its outcome; a refused backup changes nothing.
  const QString notDone = u"Die Sicherung wurde deshalb nicht eingelesen."_s;
  // The library stays closed while staff choose the backup: the copy keeps the day meanwhile.
  if (CloseLibrary(notDone, LibraryClose::Steps::KeepTheDay) &&
      ChooseBackupFile(*startFolder) == kResultLibraryLeft)
    Ask(notDone, u"OK"_s);
  // The library is reopened whatever the restore did; failing that, the dialog ends without a
  // database.
  EndAfterReopen(LibraryReopen::OrEnd());
}

void VMDatabaseDlg::OnKeptFiles() {
  const QString database = DatabaseFolderFile(ConfigRole::DatabaseFile);
  VMKeptFilesDlg kept(database, this);
  // Only a file chosen in the kept-files dialog (result 1) goes on to release and close.
  if (kept.DoModal() != 1 || !ReleaseForFileWork()) return;
  const QString notDone = u"Die Datei wurde deshalb nicht verwendet."_s;
  if (!CloseLibrary(notDone)) {
    EndAfterReopen(LibraryReopen::OrEnd());
    return;
  }
  QString replaced;
  // Take returns an empty text on success and sets replaced to the name under which the previous
  // database is kept.
  const QString failed = FoundRescue::Take(
      database, DatabaseFolderFile(ConfigRole::HardDiskCopyFile), kept.Chosen(), replaced);
  Ask(failed.isEmpty() ? u"TAVIK arbeitet mit der Datei '"_s + kept.Chosen() +
                             u"' weiter. Die bisherige Datenbank wurde unverändert als '"_s +
                             replaced + u"' aufbewahrt."_s
                       : failed,
      u"OK"_s);
  EndAfterReopen(LibraryReopen::OrEnd());
}

void VMDatabaseDlg::InstallDatabase(bool demo) {
  const BundledKind kind = demo ? BundledKind::Demo : BundledKind::Start;
  const QString name = demo ? u"Demo-Datenbank"_s : u"Start-Datenbank"_s;
  // The bundled file is checked before the operator is asked, so no confirmation is asked for
  // something that cannot be installed.
  if (!FirstRunInstall::HasBundled(kind)) {
    Ask(u"Die "_s + name + u" kann nicht installiert werden, da die Datei nicht gefunden wurde."_s,
        u"OK"_s);
    return;
  }
  if (Ask(u"Wenn Sie in die aktuelle Datenbank bereits relevante Daten eingegeben haben, die Sie "
          u"später wieder benutzen möchten, stellen Sie bitte sicher, daß Sie eine "
          u"Datenbanksicherung angelegt haben. Möchten Sie jetzt die aktuelle Datenbank durch "
          u"die "_s +
              name + u" ersetzen ?"_s,
          u"Abbruch"_s, u"Ja, ersetzen"_s) != 2)
    return;
  if (!ReleaseForFileWork()) return;
  if (!CloseLibrary(u"Die "_s + name + u" wurde deshalb nicht installiert."_s)) {
    EndAfterReopen(LibraryReopen::OrEnd());
    return;
  }
  // The default failure text stays for NotMade and NoLibrary; Unknown and Held append their reason
  // to it.
  QString result = u"Die "_s + name + u" konnte nicht installiert werden."_s;
  const BundledInstall::Outcome installed = BundledInstall::Run(kind, m_fileOps);
  switch (installed.result) {
    case BundledInstall::Result::Installed:
      // A note from the install is appended after a space only when there is one.
      result = u"Die "_s + name + u" wurde erfolgreich installiert."_s +
               (installed.told.isEmpty() ? QString() : u' ' + installed.told) +
               u"\n\n(Die Hilfetexte werden erst beim nächsten Neustart von TAVIK verfügbar)"_s;
      break;
    case BundledInstall::Result::Unknown:
      result += u" Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank benutzen."_s;
      break;
    case BundledInstall::Result::Held:
      result += u" Die Datenbank wird von einem anderen Arbeitsplatz benutzt."_s;
      break;
    case BundledInstall::Result::LibraryLeft:
      // LibraryLeft replaces the failure text instead of extending it.
      result = u"Die "_s + name + u" wurde deshalb nicht installiert."_s;
      break;
    case BundledInstall::Result::NotMade:
    case BundledInstall::Result::NoLibrary:
      break;
  }
  Ask(result, u"OK"_s);
  EndAfterReopen(LibraryReopen::OrEnd());
}

// True only when the new folder's library opened; on false, reopened says whether the library open
// until now came back.
bool VMDatabaseDlg::SwitchFolder(const QString& folder, bool& reopened) {
  // A folder or library this account may not open is said as such, naming it and the group the
  // account needs, as at a start: it is no folder without a library.
  if (const QString refusal = LibraryAccessRefusal(folder); !refusal.isEmpty()) {
    Ask(refusal, u"OK"_s);
    // The refusal leaves the globals unchanged, so Reopen takes up the old library.
    reopened = Reopen();
    return false;
  }
  // A folder without a library (its database moved away or lost) ends the switch before the open,
  // which would offer a start's choices for it: the library open until now stays.
  if (!FirstRunInstall::HoldsLibrary(folder)) {
    reopened = Reopen();
    return false;
  }
  // Snapshot taken before the globals are set for the new folder, so a failed open can restore
  // them.
  const DatabaseFolderSettings old;
  // A remote drive marks the folder as a network folder.
  g_bNetworkFolder = GetPathDriveType(folder) == DRIVE_REMOTE;
  g_strDatabaseFolder = folder;
  if (Reopen()) return true;
  old.Restore();
  reopened = Reopen();
  return false;
}

void VMDatabaseDlg::OnSwitchDatabase() {
  if (Ask(u"Wollen Sie wirklich die aktuell geöffnete Datenbank schließen und (bis zur erneuten "
          u"Änderung) eine andere Datenbank öffnen ?"_s,
          u"Nein"_s, u"Ja"_s) != 2)
    return;
  // Switching uses Release, without the other-workstation check that ReleaseForFileWork adds.
  if (!Release()) return;
  const QString folder = ChooseFolder(u"Verzeichnis der gewünschten Datenbank auswählen:"_s);
  // An empty folder from the browse resumes with the library as it was.
  if (folder.isEmpty()) {
    Resume();
    return;
  }
  if (!CloseLibrary(u"TAVIK hat deshalb keine andere Datenbank geöffnet."_s)) {
    EndAfterReopen(LibraryReopen::OrEnd());
    return;
  }
  bool reopened = false;
  // Three endings: the new library opened, the old one reopened, or neither, which ends with
  // kNoDatabase without a Resume.
  if (SwitchFolder(folder, reopened)) {
    Resume();
    Ask(u"Neue Datenbank erfolgreich geöffnet."_s, u"OK"_s);
    EndDialog(1);
  } else if (reopened) {
    Resume();
    Ask(u"Die neue Datenbank konnte nicht geöffnet werden. Die bisherige Datenbank ist weiterhin "
        u"aktiv."_s,
        u"OK"_s);
    EndDialog(1);
  } else {
    Ask(u"Die neue Datenbank konnte nicht geöffnet werden. Die bisherige Datenbank konnte nicht "
        u"wieder geöffnet werden. TAVIK wird beendet."_s,
        u"OK"_s);
    EndDialog(kNoDatabase);
  }
}

void VMDatabaseDlg::OnMoveDatabase() {
  if (Ask(u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes Verzeichnis verschieben ?"_s,
          u"Nein"_s, u"Ja"_s) != 2)
    return;
  // The folder is chosen only after the release, so every early return below must Resume.
  if (!ReleaseForFileWork()) return;
  const QString folder = ChooseFolder(u"Gewünschtes Verzeichnis für die Datenbank auswählen:"_s);
  if (folder.isEmpty()) {
    Resume();
    return;
  }
  // Copying the database onto itself would destroy it.
  if (ResolvedFolder(folder) == ResolvedFolder(g_strDatabaseFolder)) {
    Ask(u"Die Datenbank befindet sich bereits in diesem Verzeichnis."_s, u"OK"_s);
    Resume();
    return;
  }
  // Only a folder already holding a database file under the configured name asks before
  // overwriting; in any other folder the move goes on without a question.
  if (FolderHasFiles(folder, ConfigString(ConfigRole::DatabaseFile)) != 0 &&
      Ask(FolderLibraryQuestion(folder), u"Abbruch"_s, u"Ja, überschreiben"_s) != 2) {
    Resume();
    return;
  }

  if (!CloseLibrary(u"Die Datenbank wurde deshalb nicht verschoben."_s)) {
    EndAfterReopen(LibraryReopen::OrEnd());
    return;
  }
  QString notMoved;
  QString keptThere;
  bool moved = false;
  {
    // The wait cursor is scoped to the copy alone, ending before any message appears.
    const ServerUi::WaitCursor waitCursor;
    moved = DatabaseMove::CopyInto(folder, m_fileOps, &notMoved, &keptThere);
  }
  if (!moved) {
    // When the library left its name, the reason has already been given, so only the short text
    // follows; otherwise the copy's reason is appended.
    Ask(HeldLibrary::LeftItsName() ? u"Die Datenbank wurde deshalb nicht verschoben."_s
                                   : u"Die Datenbank konnte nicht verschoben werden! "_s + notMoved,
        u"OK"_s);
    // A failed move reopens the old library, and when that fails the dialog ends without a
    // database.
    if (!LibraryReopen::OrEnd()) {
      EndDialog(kNoDatabase);
      return;
    }
    Resume();
    return;
  }
  // Without a picture here the new folder keeps its own, and there is nothing to tell.
  const QString ownPicture = QDir(g_strDatabaseFolder).filePath(kLocationPicture);
  const QString picture = QDir(folder).filePath(kLocationPicture);
  // A failed picture copy is reported but does not stop the move.
  if (QFileInfo::exists(ownPicture) &&
      !WholeFileWriter::CopyFile(ownPicture, picture, true, DatabaseBeside(picture)))
    Ask(u"Die Standort-Grafik konnte nicht mitverschoben werden."_s, u"OK"_s);

  // Snapshot of the old folder's settings before the globals switch to the new folder.
  const DatabaseFolderSettings old;
  g_bNetworkFolder = GetPathDriveType(folder) == DRIVE_REMOTE;
  g_strDatabaseFolder = folder;
  // Reopen is tried only when the settings file was written; either failure falls back to the old
  // folder.
  if (WriteIniFile() && Reopen()) {
    Resume();
    Ask(u"Datenbank erfolgreich verschoben."_s +
            (keptThere.isEmpty() ? QString() : u' ' + keptThere),
        u"OK"_s);
    EndDialog(1);
    return;
  }
  // Restore writes the old settings again before the old library is reopened.
  old.Restore();
  if (Reopen()) {
    Resume();
    Ask(u"Die Datenbank konnte im neuen Verzeichnis nicht geöffnet werden. Die Datenbank im "
        u"bisherigen Verzeichnis ist weiterhin aktiv."_s,
        u"OK"_s);
    EndDialog(1);
    return;
  }
  Ask(u"Die Datenbank konnte im neuen Verzeichnis nicht geöffnet werden. Die Datenbank im "
      u"bisherigen Verzeichnis konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s,
      u"OK"_s);
  // Neither folder's library could be opened, so the program ends without a database.
  EndDialog(kNoDatabase);
}

#include "admin/VMBackupDlg.h"

#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/BackupTarget.h"
#include "data/backup/GzFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HeldLibrary.h"
#include "data/engine/BusyWait.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Help.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "platform/FileMoves.h"
#include "platform/SystemServices.h"
#include "ui/ModalRunner.h"
#include "ui/PanelColors.h"
#include "ui/ProgressControl.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBackupPathRole = Qt::UserRole;
constexpr uint16_t kBackupHelpId = 46;

const QString kSkipped = u" ...ausgelassen"_s;
const QString kInProgress = u" ...in Bearbeitung"_s;
const QString kSucceeded = u" ...erfolgreich"_s;
const QString kCancelled = u" ...abgebrochen"_s;
const QString kFailed = u" ...Fehler aufgetreten"_s;

} // namespace

VMBackupDlg::VMBackupDlg(const QString& backupPath, QWidget* parent)
    : VMDialog(kBackupHelpId, 197, parent), m_strBackupPath(backupPath),
      m_ctlPaths(new QListWidget), m_ctlProgress(new ProgressControl),
      m_ctlIntro(new VMColorStatic), m_ctlMedia(new VMColorStatic), m_compaction(&CompactDatabase) {
  SetTemplateSize(330, 262);
  m_ctlIntro->setText(u"Sie können hier, wenn notwendig, für diese Datensicherung "
                      u"Standard-Sicherungspfade deaktivieren und/oder für diese Datensicherung "
                      u"einen Sicherungspfad hinzufügen."_s);
  m_ctlIntro->setWordWrap(true);
  AddControl(kIntroText, m_ctlIntro, QRect(12, 38, 306, 26));
  m_ctlPaths->setSelectionMode(QAbstractItemView::NoSelection);
  m_ctlPaths->setFrameShape(QFrame::StyledPanel);
  m_ctlPaths->setFrameShadow(QFrame::Sunken);
  AddControl(kPathList, m_ctlPaths, QRect(12, 66, 306, 78));
  AddButton(kAddPathButton, u"&Pfad hinzufügen.."_s, QRect(12, 148, 90, 14));
  m_ctlMedia->setText(u"Bei Wechsellaufwerken (Disketten, ZIP, etc.) stellen Sie bitte sicher, "
                      u"daß ein nicht schreibgeschützter Datenträger eingelegt ist. Bei "
                      u"Netzlaufwerken stellen Sie bitte die Verfügbarkeit sicher. Ansonsten "
                      u"deaktivieren Sie die entsprechenden Sicherungspfade."_s);
  m_ctlMedia->setWordWrap(true);
  AddControl(kMediaText, m_ctlMedia, QRect(12, 168, 306, 36));
  m_ctlProgress->setTextVisible(false);
  AddControl(kProgress, m_ctlProgress, QRect(12, 208, 306, 10));
  AddButton(IDOK, u"&Start"_s, QRect(12, 238, 60, 16))->setDefault(true);
  AddButton(IDCANCEL, u"Ende"_s, QRect(196, 238, 60, 16));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(262, 238, 56, 16));
}

bool VMBackupDlg::OnInitDialog() {
  // "&Start" keeps its place on the left, apart from "Ende" and "Hilfe".
  m_bNoOKPlace = true;
  VMDialog::OnInitDialog();
  m_ctlIntro->SetColor(PanelColors::Body());
  m_ctlMedia->SetColor(PanelColors::Body());
  m_ctlPaths->setFocus(Qt::OtherFocusReason);

  // The database closes below, so the help text is read now.
  if (!IsDatabaseOpen(false)) {
    // No stored paths can be read: the operator adds the path.
    m_strHelp = u"Hilfstext ist nicht verfügbar, da die Datenbank noch nicht geöffnet werden "
                u"konnte."_s;
    return true;
  }
  if (!m_strBackupPath.isEmpty()) {
    AddEntry(m_strBackupPath);
  } else if (g_pText != nullptr) {
    const int32_t count = g_pText->SelectType(TextTypes::BackupPaths);
    for (int32_t row = 0; row < count; ++row) {
      g_pText->SetPos(row);
      AddEntry(g_pText->GetText());
    }
  }
  if (g_pHelp != nullptr && g_pHelp->FindDialog(kBackupHelpId)) m_strHelp = g_pHelp->GetHelp();
  // Only the library the program had open is backed up: where its name no longer holds it, the
  // close has said where it is, nothing else is saved in its place, and the caller ends TAVIK.
  // The dialog holds the library closed while staff choose: the copy keeps the day meanwhile.
  if (CloseDatabase(LibraryClose::Steps::KeepTheDay) == ClosedLibrary::Elsewhere) {
    ShowMessage(u"Die Datensicherung wurde deshalb nicht erstellt."_s);
    EndDialog(2);
  }
  return true;
}

bool VMBackupDlg::OnCommand(int id) {
  switch (id) {
    case kAddPathButton:
      OnAddPath();
      return true;
    case kHelpButton:
      OnHelp();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// "&Start" runs the backup and leaves the dialog open with the results.
void VMBackupDlg::OnOK() { OnStart(); }

void VMBackupDlg::OnCancel() { EndDialog(m_bBackupMade ? 1 : 2); }

QString VMBackupDlg::PathAt(int row) const {
  return m_ctlPaths->item(row)->data(kBackupPathRole).toString();
}

void VMBackupDlg::AddEntry(const QString& path) {
  auto* item = new QListWidgetItem(m_ctlPaths);
  item->setData(kBackupPathRole, path.endsWith(u'/') ? path : path + u'/');
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  SetStatus(item, QString(), true);
}

void VMBackupDlg::SetStatus(QListWidgetItem* item, const QString& status, bool checked) {
  item->setText(item->data(kBackupPathRole).toString() + status);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void VMBackupDlg::ShowMessage(const QString& text) { VMMessageDlg::ShowNotice(text, this); }

void VMBackupDlg::OnAddPath() {
  const QString folder = ModalRunner::Instance().BrowseForFolder(u"Sicherungspfad auswählen:"_s);
  if (folder.isEmpty()) return;
  const unsigned driveType = GetPathDriveType(folder);
  if (driveType != DRIVE_REMOVABLE && driveType != DRIVE_FIXED && driveType != DRIVE_REMOTE) {
    ShowMessage(u"Ein Sicherungspfad muß auf eine Festplatte oder ein Diskettenlaufwerk (oder auch "
                u"ZIP etc.) verweisen !"_s);
    return;
  }
  AddEntry(folder);
}

void VMBackupDlg::OnHelp() {
  ShowWindow(SW_HIDE);
  VMHelpDlg help(m_strHelp, this);
  help.DoModal();
  ShowWindow(SW_SHOW);
}

void VMBackupDlg::EnableButtons(bool enable) {
  for (const int id : {int{IDOK}, int{IDCANCEL}, int{kHelpButton}, int{kAddPathButton}})
    GetDlgItem(id)->setEnabled(enable);
}

VMBackupDlg::Prepared VMBackupDlg::PrepareBackupFile(int64_t& compressedSize) {
  const QString copyFailed =
      u"Fehler beim Kopieren der Datenbank. Sicherung kann nicht erstellt werden."_s;
  // Only the library the program closed is backed up: where its name no longer holds it, it was
  // saved and staff were told where it is.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) {
    ShowMessage(u"Die Datensicherung wurde deshalb nicht erstellt."_s);
    return Prepared::Failed;
  }
  // A library this account may not read cannot be compacted or copied: said once, naming the
  // file and the group it takes, before any step meets it.
  if (const QString refusal = LibraryAccessRefusal(g_strDatabaseFolder); !refusal.isEmpty()) {
    ShowMessage(copyFailed + u' ' + refusal);
    return Prepared::Failed;
  }
  // Another workstation's write is waited for as every window waits, and once for all the steps
  // below: once it outlasted the wait, each later step gives up at once.
  const BusyWait::Step oneWait;
  m_ctlProgress->StepIt();
  int compacted = kResultDone;
  // Counted again now: a workstation may have opened the database since the dialog came up.
  if (MayCompactForBackup()) {
    // A compaction that gave up on that write tells nothing the copy does not: the copy then
    // says why no backup was made, or makes it once the write is done.
    ErrorGuard::HeldErrors notCompacted;
    compacted = m_compaction();
    if (oneWait.RanOut()) notCompacted.Take();
  }
  if (compacted == kResultUnusable) {
    ShowMessage(u"Fehler beim Komprimieren der Datenbank. Die Datenbank ist unbrauchbar geworden. "
                u"Bitte lesen Sie eine Sicherung ein."_s);
    return Prepared::Failed;
  }
  // A damaged database would take the place of a good backup.
  if (compacted == kResultDamaged) {
    ShowMessage(u"Die Datenbank ist beschädigt. Die Sicherung wurde deshalb nicht erstellt. Sie "
                u"können eine gesicherte Datenbank einlesen."_s);
    return Prepared::Failed;
  }

  m_ctlProgress->StepIt();
  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  // Another workstation may write meanwhile: the copy reads one state of the file. Why a copy
  // failed (damage, a lock held too long, a full disk) follows the dialog's message.
  const auto copy = [&] {
    if (!RemoveDatabaseFile(workingCopy)) throw FileFailure::OfLastFileStep(workingCopy);
    WriteBackupCopy(DatabaseFolderFile(ConfigRole::DatabaseFile), workingCopy);
  };
  if (const std::optional<QString> failure = ErrorGuard::Collect(copy)) {
    ShowMessage(copyFailed + u' ' + *failure);
    return oneWait.RanOut() ? Prepared::Busy : Prepared::Failed;
  }

  m_ctlProgress->StepIt();
  compressedSize = CompressFileToGz(workingCopy, DatabaseFolderFile(ConfigRole::BackupFile));
  RemoveDatabaseFile(workingCopy);
  if (compressedSize < 1) {
    ShowMessage(u"Es ist ein Fehler beim Komprimieren der Datenbank aufgetreten. Die Sicherung "
                u"kann nicht erstellt werden."_s);
    return Prepared::Failed;
  }
  return Prepared::Made;
}

void VMBackupDlg::OnStart() {
  bool anyChecked = false;
  for (int row = 0; row < m_ctlPaths->count(); ++row)
    anyChecked = anyChecked || m_ctlPaths->item(row)->checkState() == Qt::Checked;
  if (!anyChecked) {
    ShowMessage(u"Bitte aktivieren Sie einen oder mehrere Sicherungspfade, bevor Sie die Sicherung "
                u"starten."_s);
    return;
  }

  EnableButtons(false);
  m_ctlProgress->SetRange(0, m_ctlPaths->count() + 5);
  m_ctlProgress->SetPos(0);
  m_ctlProgress->SetStep(1);

  int64_t compressedSize = 0;
  switch (PrepareBackupFile(compressedSize)) {
    case Prepared::Made:
      break;
    case Prepared::Busy:
      // The dialog stays, with the library closed, for "&Start" once that write is done: ended,
      // it would have the library opened again behind the same write.
      EnableButtons(true);
      m_ctlProgress->SetPos(0);
      return;
    case Prepared::Failed:
      // A backup an earlier start made still counts.
      EndDialog(m_bBackupMade ? 1 : 2);
      return;
  }

  m_ctlProgress->StepIt();
  for (int row = 0; row < m_ctlPaths->count(); ++row) {
    QListWidgetItem* item = m_ctlPaths->item(row);
    if (item->checkState() != Qt::Checked) {
      SetStatus(item, kSkipped, false);
    } else {
      SetStatus(item, kInProgress, false);
      m_ctlPaths->repaint();
      const int result = CheckBackupTarget(compressedSize, PathAt(row));
      if (result == kResultDone) {
        SetStatus(item, kSucceeded, false);
        m_bBackupMade = true;
      } else if (result == kResultCancelled) {
        SetStatus(item, kCancelled, false);
      } else {
        // Stays checked, so that a second start retries exactly the failed paths.
        SetStatus(item, kFailed, true);
      }
    }
    m_ctlProgress->StepIt();
  }

  // The backup file in the database folder was only the source of the copies, unless that
  // folder is itself one of the paths: then it is that path's backup (also one left out this
  // time, whose older backup the new file has replaced).
  bool databaseFolderListed = false;
  for (int row = 0; row < m_ctlPaths->count(); ++row)
    databaseFolderListed = databaseFolderListed || IsDatabaseFolderTarget(PathAt(row));
  if (!databaseFolderListed) QFile::remove(DatabaseFolderFile(ConfigRole::BackupFile));
  EnableButtons(true);
  m_ctlProgress->SetPos(0);
}

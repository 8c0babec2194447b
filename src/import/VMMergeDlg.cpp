#include "import/VMMergeDlg.h"

#include "common/ConfigStrings.h"
#include "common/ProgressDisplay.h"
#include "data/backup/BackupHooks.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabasePassword.h"
#include "data/connection/LibraryReopen.h"
#include "data/connection/MergedDatabaseCopy.h"
#include "data/connection/SourceDatabase.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/jet/JetReader.h"
#include "data/tables/Text.h"
#include "import/DuplicateTitleQuestion.h"
#include "import/MergeSource.h"
#include "import/MergeTables.h"
#include "import/PickListMerge.h"
#include "net/ServerConnection.h"
#include "platform/Platform.h"
#include "ui/ModalRunner.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QFileInfo>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The databases of this program by its file names, their compressed backups and the Access
// files of the Windows program.
QString MergeFileFilter() {
  const QFileInfo database(ConfigString(ConfigRole::DatabaseFile));
  const QString base = database.completeBaseName();
  const QString backup = QFileInfo(ConfigString(ConfigRole::BackupFile)).completeBaseName();
  QString patterns = base + u"*."_s + database.suffix() + u' ' + base + u"*.gz"_s;
  if (!backup.startsWith(base)) patterns += u' ' + backup + u"*.gz"_s;
  return u"TAVIK-Datenbanken ("_s + patterns + u' ' + base + u"*.mdb)"_s;
}

VMColorStatic* MergeLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Why the copy back is not offered after a merge that left copies out; noError: no error stopped
// or cut the run (it was shown before this text).
QString IncompleteMergeText(bool noError, const MediaMerge::Counts& counts) {
  QString reason;
  if (!noError) {
    reason = u"Der Import wurde wegen des gemeldeten Fehlers nicht vollständig ausgeführt."_s;
  } else if (counts.refused > 0) {
    reason = u"Der Import ist nicht vollständig: "_s + QString::number(counts.refused) +
             u" Medienexemplare wurden wegen ihres Mediencodes nicht importiert."_s;
  } else {
    reason = u"Der Import ist nicht vollständig: "_s + QString::number(counts.withoutTitle) +
             u" Medienexemplare der ausgewählten Datenbank gehören zu keinem Medientitel."_s;
  }
  return reason + u" Die ausgewählte Datenbank wird deshalb nicht durch eine Kopie der "
                  u"Gesamt-Datenbank ersetzt; sie bleibt unverändert."_s;
}

} // namespace

VMMergeDlg::VMMergeDlg(QWidget* parent, JetDatabaseConversion conversion)
    : VMDialog(49, 212, parent), m_conversion(std::move(conversion)) {
  SetTemplateSize(300, 190);
  AddControl(
      296,
      MergeLabel(u"Dieser Dialog kann Mediendaten, die in eine andere TAVIK-Datenbank "
                 u"eingegeben wurden, in die eigene importieren. Dies ermöglicht es, an "
                 u"beliebig vielen Arbeitsplätzen gleichzeitig Medien erfassen zu können."_s),
      QRect(16, 44, 268, 40));
  AddControl(292,
             MergeLabel(u"Das Importieren von Mediendaten aus beliebigen Fremd-Datenbanken und "
                        u"-Formaten ist (noch) nicht möglich."_s),
             QRect(16, 90, 268, 22));
  AddControl(289,
             MergeLabel(u"Um die TAVIK-Datenbank auszuwählen, deren Mediendaten importiert werden "
                        u"sollen, klicken Sie hier:"_s),
             QRect(16, 124, 176, 30));
  AddButton(kSelectButton, u"Datenbank auswählen"_s, QRect(198, 126, 86, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(243, 169, 50, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(243, 7, 50, 15));
  m_duplicateQuestion = [this](Books& candidates, TableBase& sourceTitle, int32_t& chosen) {
    return AskDuplicateTitle(candidates, sourceTitle, chosen, this);
  };
}

VMMergeDlg::~VMMergeDlg() = default;

void VMMergeDlg::SetDuplicateQuestion(MediaMerge::DuplicateQuestion question) {
  m_duplicateQuestion = std::move(question);
}

bool VMMergeDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  CreateTables();
  GetDlgItem(kSelectButton)->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMMergeDlg::CreateTables() {
  NewMergeTables(*this);
  CollectCardSetLayouts(kLabels, -1);
}

bool VMMergeDlg::OnCommand(int id) {
  if (id == kSelectButton) {
    OnSelectDatabase();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMMergeDlg::OnSelectDatabase() {
  MergeSource source(*g_pDatabase, m_conversion);
  // A run that ended early may have left its links behind.
  if (!ErrorGuard::Run(false, [&] { source.DropLeftovers(); })) return;
  const QString chosen =
      ModalRunner::Instance().GetOpenFileName(this, QString(), QString(), MergeFileFilter());
  if (chosen.isEmpty()) return;
  WaitCursor waitCursor;
  // A stopped copy back skipped the end of the run before: every run starts with empty maps.
  m_maps.Clear();
  const bool compressed = QFileInfo(chosen).suffix().toUpper() == u"GZ"_s;
  // This program's file must never replace one the Windows program reads.
  const bool jetSource = !compressed && JetReader::IsJetFile(chosen);

  ProgressDisplay progress(u"Auswahllisten-Einträge werden importiert..."_s, 7);
  progress.Step();
  if (!source.MakeWorkingCopy(chosen, DatabaseFolderFile(ConfigRole::WorkingCopyFile))) {
    progress.Close();
    waitCursor.End();
    VMMessageDlg::ShowNotice(u"Es ist ein Fehler beim Kopieren der Datenbank aufgetreten."_s, this);
    return;
  }
  const QString nothingMerged = u"Es wurden keine Medienexemplare importiert."_s;
  try {
    source.Open(BuildConnectString(true));
  } catch (const DbException& error) {
    progress.Close();
    waitCursor.End();
    if (error.Code() == DatabasePassword::kInvalidPasswordCode)
      VMMessageDlg::ShowNotice(
          u"Die ausgewählte Datenbank ist mit einem unbekannten Paßwort geschützt."_s, this);
    else
      ErrorGuard::ShowMessage(
          ErrorGuard::OtherDatabaseMessage(error, SourceDatabase::UnreadableText()));
    VMMessageDlg::ShowNotice(nothingMerged, this);
    return;
  }
  PickListMerge picks(
      source, m_maps,
      {*m_pMedia, *m_pAddress, *g_pText, *m_pKeywords, *m_pKeyTree, *m_pLocations, *m_pLocTree});
  progress.Step();
  if (!picks.MergeMediaTypes()) {
    progress.Close();
    waitCursor.End();
    VMMessageDlg::ShowNotice(nothingMerged, this);
    return;
  }
  // A pick list that could not be merged whole leaves entries of the source out (each step
  // shows its first error).
  bool picksWhole = true;
  const auto pickStep = [&](bool (PickListMerge::*merge)()) {
    progress.Step();
    bool reached = false;
    const bool noError = ErrorGuard::Succeeded([&] { reached = (picks.*merge)(); });
    picksWhole = picksWhole && reached && noError;
  };
  pickStep(&PickListMerge::MergeAddresses);
  pickStep(&PickListMerge::MergeTexts);
  pickStep(&PickListMerge::MergeKeywords);
  pickStep(&PickListMerge::MergeLocations);
  progress.Step();
  progress.Close();
  // The media merge asks and reports: Qt would keep the wait cursor over its windows.
  waitCursor.End();
  setEnabled(false);
  MediaMerge media(source, m_maps, {*m_pBooks, *m_pInvs, *m_pBookKeywords, *this},
                   m_duplicateQuestion);
  media.Run();
  setEnabled(true);
  source.Close();
  if (jetSource) return;
  // A merge that did not take over everything must never replace the other database: its copy
  // would lose what the merge left out.
  if (!picksWhole || !media.TookAll()) {
    VMMessageDlg::ShowNotice(IncompleteMergeText(picksWhole && !media.Failed(), media.GetCounts()),
                             this);
    return;
  }

  VMMessageDlg question(u"Wenn Sie weitere Medienexemplare an dem Arbeitsplatz erfassen möchten, "
                        u"von dem die Datenbank stammt, sollten Sie sie durch eine Kopie der neuen "
                        u"Gesamt-Datenbank ersetzen."_s,
                        u"Abbruch"_s, u"Ja, ersetzen"_s, QString(), this);
  if (question.DoModal() == 2) CopyBack(chosen, compressed);
}

void VMMergeDlg::CopyBack(const QString& chosenFile, bool compressed) {
  if (!ReleaseDatabase(true)) return;
  // No table object may stay bound to the database while it is closed.
  DeleteTables();
  if (compressed) {
    // The backup writes the merged database into the folder of the chosen backup and leaves
    // the database closed.
    BackupHooks::RunDialog(QFileInfo(chosenFile).absolutePath());
  } else if (CloseDatabase(false) == ClosedLibrary::UnderItsName) {
    WaitCursor waitCursor;
    QString notCopied;
    QString kept;
    const bool copied = MergedDatabaseCopy::CopyOver(DatabaseFolderFile(ConfigRole::DatabaseFile),
                                                     chosenFile, &notCopied, &kept);
    waitCursor.End();
    VMMessageDlg::ShowNotice(copied ? u"Die Datenbank erfolgreich kopiert."_s +
                                          (kept.isEmpty() ? QString() : u' ' + kept)
                                    : u"Fehler beim Kopieren der Datenbank. "_s + notCopied,
                             this);
  } else {
    // Only the library the program had open is copied over: the close has said where it is.
    VMMessageDlg::ShowNotice(u"Die Datenbank wurde deshalb nicht kopiert."_s, this);
  }
  if (!LibraryReopen::OrEnd()) {
    EndDialog(kDatabaseLost);
    return;
  }
  CreateTables();
  ReleaseDatabase(false);
}

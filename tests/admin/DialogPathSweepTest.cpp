#include "admin/VMBackupDlg.h"
#include "admin/VMDatabaseDlg.h"
#include "app/GuiHooks.h"
#include "common/ConfigStrings.h"
#include "data/backup/BackupCore.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/LibraryReopen.h"
#include "data/tables/Config.h"
#include "import/MergeLibrary.h"
#include "import/VMMergeDlg.h"
#include "net/ServerConnection.h"
#include "support/OwnPathRun.h"
#include "support/gui/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The program's own paths that staff take through a dialog, driven as staff drive them: the
// backup dialog of the administration menu (its opening closes the library, "Start" compacts,
// copies and packs it), "Datenbank-Sicherung einlesen" with the day before's backup and with the
// other library's, "Datenbank verschieben", "Demo-Datenbank installieren" and
// "Start-Datenbank installieren" of the maintenance dialog, and the media merge's copy back over
// another workstation's database. Each against every outside act on the library's file while the
// library is open, while the dialog holds it closed, and between the end and the next start; the
// move also into a folder that holds a library. library_sweep::OwnPathRun says what they keep; the
// backup, read back, holds what it was taken of. Staff answer every box with its first button but
// the path's own question, which they answer with its second ("Ja, ersetzen").
namespace {

using namespace library_sweep;

constexpr const char* kStepNotDone = "the path did not do its step on the library as it was";

const QString kRefreshTheCopy =
    u"Mit 'Ja' wird die Festplattensicherung durch eine Kopie dieser Datenbank ersetzt"_s;

const QString kMergeReplaceQuestion =
    u"Wenn Sie weitere Medienexemplare an dem Arbeitsplatz erfassen möchten, von dem die "
    u"Datenbank stammt, sollten Sie sie durch eine Kopie der neuen Gesamt-Datenbank ersetzen."_s;

class DialogPathRun : public OwnPathRun {
public:
  DialogPathRun(const OwnPathCell& cell, SweepStaff& staff) : OwnPathRun(cell, staff) {
    GuiHooks::Install();
    FirstRunInstall::SetSource([](BundledKind kind) { return BundledDatabase(kind); });
    QStringList goAhead{u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s,
                        u"Wenn Sie in die aktuelle Datenbank bereits relevante Daten eingegeben"_s,
                        u"Wollen Sie wirklich die aktuelle Datenbank in ein anderes Verzeichnis"_s,
                        u"In dem ausgewählten Verzeichnis existiert bereits eine TAVIK-Datenbank"_s,
                        kMergeReplaceQuestion};
    // The day before's backup is read in on purpose, though it is an older state of the library;
    // the other library's is not.
    if (cell.path == OwnPath::Restore) goAhead << u"Die Sicherung '"_s;
    staff.GoAheadAt(goAhead);
    m_dialogs.AnswerOtherMessages([this, &staff](const QString& text, const QString& first) {
      // The merge's question stands while the library holds what the merge took over.
      if (text == kMergeReplaceQuestion) Happen(ActMoment::WhileOpen);
      // Staff who moved the library into a folder that held another give it that folder's copy
      // at the close; with "Nein" the library they use would have no copy.
      if (m_cell.path == OwnPath::MoveIntoALibrary && text.contains(kRefreshTheCopy)) {
        staff.read << text;
        return 2;
      }
      return staff.Answer(text, first);
    });
  }
  ~DialogPathRun() override {
    m_dialogs.DropPending();
    m_staff.GoAheadAt({});
    FirstRunInstall::SetSource({});
    GuiHooks::Uninstall();
  }

protected:
  void TakePath() override {
    switch (m_cell.path) {
      case OwnPath::Backup:
        BackUp();
        break;
      case OwnPath::Restore:
      case OwnPath::RestoreOther:
        InMaintenanceDialog(VMDatabaseDlg::kRestoreButton, [this] {
          m_dialogs.ExpectOpenFile(m_cell.path == OwnPath::Restore ? Backup() : OtherBackup(), {},
                                   [this] { Happen(ActMoment::WhileClosed); });
        });
        break;
      case OwnPath::Move:
      case OwnPath::MoveIntoALibrary:
        if (!QDir().mkpath(MovedTo())) Break(kThrew, u"no folder to move to"_s);
        InMaintenanceDialog(VMDatabaseDlg::kMoveButton, [this] {
          m_dialogs.ExpectFolder(MovedTo(), [this] { Happen(ActMoment::WhileClosed); });
        });
        // Before any close may refresh that folder's copy.
        CheckFolderLibrary();
        break;
      case OwnPath::DemoInstall:
      case OwnPath::StartInstall:
        InMaintenanceDialog(m_cell.path == OwnPath::DemoInstall
                                ? VMDatabaseDlg::kInstallDemoButton
                                : VMDatabaseDlg::kInstallStartButton);
        break;
      case OwnPath::MergeCopyBack:
        MergeAndCopyBack();
        break;
      default:
        ADD_FAILURE() << "a path with a dialog expected: " << PathName(m_cell.path);
    }
    // A path that ended early leaves a window it would have shown unshown.
    m_dialogs.DropPending();
    // With nothing befallen the file yet, the path does its step.
    if (m_cell.moment == ActMoment::BetweenStarts && !StepDone())
      Break(kStepNotDone, m_staff.read.join(u" | "_s));
  }

private:
  bool StepDone() const {
    const QString said = m_staff.read.join(u'\n');
    switch (m_cell.path) {
      case OwnPath::Backup:
        return QFileInfo::exists(
            QDir(BackupTarget()).filePath(ConfigString(ConfigRole::BackupFile)));
      case OwnPath::Restore:
        return said.contains(u"Datenbank erfolgreich eingelesen."_s);
      case OwnPath::Move:
      case OwnPath::MoveIntoALibrary:
        return g_strDatabaseFolder == MovedTo();
      case OwnPath::DemoInstall:
      case OwnPath::StartInstall:
        return said.contains(u" wurde erfolgreich installiert."_s);
      case OwnPath::MergeCopyBack:
        return said.contains(u"Die Datenbank erfolgreich kopiert."_s);
      default:
        return true;
    }
  }
  QString BackupTarget() const { return m_sources.filePath(u"sicherung"_s); }

  // As the administration menu runs it: the backup dialog, then the library opened again. Staff
  // add the backup's folder, then press "Start" and "Ende".
  void BackUp() {
    const QString target = BackupTarget();
    if (!QDir().mkpath(target)) Break(kThrew, u"no folder for the backup"_s);
    m_dialogs.Expect<VMBackupDlg>([this, target](VMBackupDlg& dialog) {
      Happen(ActMoment::WhileClosed);
      // A dialog that ended as it started (its close found the name holding another file) never
      // stands before staff.
      if (dialog.EndedAtStart()) return;
      m_dialogs.ExpectFolder(target);
      ScriptedDialogs::Press(dialog, VMBackupDlg::kAddPathButton);
      KeepWhatTheBackupTakes();
      ScriptedDialogs::Press(dialog, IDOK);
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    if (!ReleaseDatabase(true)) return;
    RunBackupDialog();
    if (LibraryReopen::OrEnd()) ReleaseDatabase(false);
    CheckTheBackup(QDir(target).filePath(ConfigString(ConfigRole::BackupFile)));
  }

  // The maintenance dialog, its button pressed; then "Abbruch" where it stays. chooser expects
  // the file or folder staff choose, where the path asks for one.
  void InMaintenanceDialog(int button, const std::function<void()>& chooser = {}) {
    m_dialogs.Expect<VMDatabaseDlg>([button, chooser](VMDatabaseDlg& dialog) {
      if (chooser) chooser();
      ScriptedDialogs::Press(dialog, button);
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMDatabaseDlg dialog(nullptr);
    dialog.DoModal();
  }

  // Another workstation's database with one new title and copy merged in, then copied over with
  // the merged whole. Labels are printed in advance up to -499999, as the merge asks.
  void MergeAndCopyBack() {
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_CardsInAdvance = true;
    g_pConfigSet->m_Misc_UseCardSets = false;
    g_pConfigSet->m_Misc_NextMCode = 500000;
    g_pConfig->Update();
    const QString source = QDir(Laptop()).filePath(u"tavik.db"_s);
    if (!QDir().mkpath(Laptop())) Break(kThrew, u"no folder for the other workstation"_s);
    {
      MergeLibrary laptop(source);
      const int32_t medium = laptop.AddMedium(u"Laptop-Medium"_s);
      laptop.AddCopy(laptop.AddTitle(u"Vom Laptop"_s, {}, medium), {u"-499999"_s, 17});
      laptop.Close();
    }
    m_dialogs.Expect<VMMergeDlg>([this, source](VMMergeDlg& dialog) {
      dialog.SetDuplicateQuestion([](Books&, TableBase&, int32_t&) { return 1; });
      m_dialogs.ExpectOpenFile(source);
      ScriptedDialogs::Press(dialog, VMMergeDlg::kSelectButton);
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMMergeDlg merge(nullptr);
    merge.DoModal();
  }

  ScriptedDialogs m_dialogs;
};

class DialogPathSweep : public ::testing::TestWithParam<OwnPathRow> {};

TEST_P(DialogPathSweep, EveryOutsideActLeavesTheLibraryTheProgramOpenedWhole) {
  SweepStaff staff(SweepStaff::Boxes::ThroughDialogs);
  SweepRow<DialogPathRun>(GetParam(), staff);
}

INSTANTIATE_TEST_SUITE_P(Paths, DialogPathSweep,
                         ::testing::ValuesIn(RowsOf({OwnPath::Backup, OwnPath::Restore,
                                                     OwnPath::RestoreOther, OwnPath::Move,
                                                     OwnPath::MoveIntoALibrary,
                                                     OwnPath::DemoInstall, OwnPath::StartInstall,
                                                     OwnPath::MergeCopyBack})),
                         RowName);

} // namespace

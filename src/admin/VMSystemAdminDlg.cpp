/*
 * The system administration menu: framed groups of buttons laid out from a table in dialog units,
 * a read-only notices field, and handlers that open each task with the menu hidden. OnCommand
 * dispatches every click: most tasks run through RunHidden or RunDialog and come back to the menu,
 * while lending, exit, restart and some settings results end the menu with a code for its caller.
 * The handlers read the shared globals g_pConfigSet, g_pInfo, g_pInfoSet and g_pDatabase. Steps
 * that close or replace the database (backup, maintenance) and the entry runs call DeleteTables,
 * so no menu table object outlives that database.
 */
#include "admin/VMSystemAdminDlg.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/AdminNotices.h"
#include "admin/SettingsWorkflow.h"
#include "admin/VMDatabaseDlg.h"
#include "admin/VMProgramsDlg.h"
#include "catalogue/StaffDialogs.h"
#include "catalogue/TitleEntryRuns.h"
#include "catalogue/VMConfirmAbstractsDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/LibraryReopen.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "lending/UserEntryRuns.h"
#include "lending/VMGroupsDlg.h"
#include "lending/VMLoansOverviewDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "net/ServerConnection.h"
#include "platform/Platform.h"
#include "print/VMLayoutDlg.h"
#include "ui/DialogFonts.h"
#include "ui/VMMessageDlg.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kSystemAdminHelpId = 32;
// Room in the header for the line with the database folder.
constexpr int kAdminHeaderGrowth = 57;

// One button of a group: its command id and caption.
struct AdminMenuButton {
  int id;
  const char16_t* caption;
};

// A framed group; the frame is in dialog units and its buttons are stacked down from its top.
struct AdminMenuGroup {
  const char16_t* caption;
  QRect frame;
  std::initializer_list<AdminMenuButton> buttons;
};

} // namespace

VMSystemAdminDlg::VMSystemAdminDlg(QWidget* parent) : VMDialog(kSystemAdminHelpId, 127, parent) {
  SetTemplateSize(400, 290);
  // The "Mitteilungen" group has no buttons: its frame (268, 74, 124, 100) surrounds the notices
  // field added below at (274, 86, 112, 84).
  const AdminMenuGroup groups[] = {
      {u" Medien ",
       QRect(8, 74, 124, 100),
       {{kMediaSearchButton, u"Medien-Recherche.."},
        {kNewMediaButton, u"Medien-Neuerfassung.."},
        {kLabelsButton, u"Etiketten drucken.."},
        {kAbstractsButton, u"Abstracts bestätigen.."},
        {kMergeMediaButton, u"Mediendaten importieren.."}}},
      {u" Benutzer ",
       QRect(138, 74, 124, 100),
       {{kUserSearchButton, u"Benutzer-Recherche.."},
        {kNewUsersButton, u"Benutzer-Neuerfassung.."},
        {kUserCardsButton, u"Ausweise drucken.."},
        {kGroupsButton, u"Benutzergruppen.."},
        {kUserImportButton, u"Benutzerdaten importieren.."}}},
      {u" Mitteilungen ", QRect(268, 74, 124, 100), {}},
      {u" Ausleihe ",
       QRect(8, 178, 124, 66),
       {{kSingleLendingButton, u"&Einzelausleihe.."},
        {kGroupLendingButton, u"&Gruppenausleihe.."},
        {kLoansOverviewButton, u"Ausleihenübersicht.."}}},
      {u" Konfiguration ",
       QRect(138, 178, 124, 66),
       {{kPickListsButton, u"Auswahllisten.."},
        {kLayoutsButton, u"Drucklayouts.."},
        {kSettingsButton, u"Grundeinstellungen.."}}},
      {u" System ",
       QRect(268, 178, 124, 66),
       {{kBackupButton, u"Datenbank sichern.."}, {kMaintenanceButton, u"Datenbank einlesen.."}}},
  };
  for (const AdminMenuGroup& group : groups) {
    auto* frame = new QGroupBox(QString::fromUtf16(group.caption), this);
    frame->setGeometry(DialogUnitsToPixels(group.frame));
    // lower() puts the frame at the bottom of the sibling stack, so the buttons and the notices
    // field stay drawn above it.
    frame->lower();
    // Buttons start 12 units below the frame top, are inset 6 units on each side and are spaced 17
    // units apart at a height of 14. For "Medien" the first button sits at y 86 and the fifth at
    // 86 + 4 * 17 = 154, ending at 168, inside the frame's bottom at 174.
    int top = group.frame.y() + 12;
    for (const AdminMenuButton& button : group.buttons) {
      AddButton(button.id, QString::fromUtf16(button.caption),
                QRect(group.frame.x() + 6, top, group.frame.width() - 12, 14));
      top += 17;
    }
  }
  m_edtNotices = new QTextEdit;
  m_edtNotices->setReadOnly(true);
  m_edtNotices->setFrameShape(QFrame::NoFrame);
  m_edtNotices->viewport()->setAutoFillBackground(false);
  AddControl(kNoticeField, m_edtNotices, QRect(274, 86, 112, 84));
  // These four get empty positions; the move table set in OnInitDialog places them.
  AddButton(IDCANCEL, u"öffentliche &Recherche.."_s, QRect(0, 0, 80, 14));
  AddButton(kExitButton, u"Programm beenden"_s, QRect(0, 0, 60, 14));
  AddButton(kProgramsButton, u"Programme starten.."_s, QRect(0, 0, 80, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(0, 0, 50, 14));
  // The buttons of dialogs that other parts of the program provide wait for their runner.
  for (const int id :
       {kLabelsButton, kUserCardsButton, kMergeMediaButton, kUserImportButton, kPickListsButton}) {
    // A button stays disabled until its runner is registered, so a click never reaches
    // AdminMenuDialogs::Run without one.
    Button(id)->setEnabled(AdminMenuDialogs::IsRegistered(id));
  }
}

QPushButton* VMSystemAdminDlg::Button(int id) const {
  // qobject_cast yields null when the item is not a QPushButton.
  return qobject_cast<QPushButton*>(GetDlgItem(id));
}

bool VMSystemAdminDlg::OnInitDialog() {
  m_bNoCancelPlace = true;
  // Three buttons are moved, and the list is closed by an entry with id -1.
  m_MoveButtons[0] = {IDCANCEL, -1, 2, 2};
  m_MoveButtons[1] = {kExitButton, 1, 2, 1};
  m_MoveButtons[2] = {kProgramsButton, -2, 2, 2};
  m_MoveButtons[3] = {-1, 0, 0, 0};
  VMDialog::OnInitDialog();
  // Both panels change only after the base initialisation has computed them. The header grows by
  // the same amount the body's top moves down, so they stay adjacent, leaving room for the
  // database line painted in PaintClient.
  m_rcPanels[HeaderPanel][0].bottom += kAdminHeaderGrowth;
  m_rcPanels[BodyPanel][0].top += kAdminHeaderGrowth;
  CenterOnDesktop();
  CollectNotices();
  EnableLendingButtons();
  GetDlgItem(kProgramsButton)
      ->setVisible(g_pConfigSet != nullptr && g_pConfigSet->m_Run_DeactivateWindows);
  Button(kMediaSearchButton)->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMSystemAdminDlg::CollectNotices() {
  m_edtNotices->setPlainText(AdminNotices::ForRun().Collect(AdminNotices::ReadFacts()));
}

void VMSystemAdminDlg::EnableLendingButtons() {
  const bool single = g_pConfigSet != nullptr && g_pConfigSet->m_Run_SingleLends;
  const bool group = g_pConfigSet != nullptr && g_pConfigSet->m_Run_GroupLends;
  Button(kSingleLendingButton)->setEnabled(single);
  // Group lending is a dispatcher dialog of its own: without it the button would lead nowhere.
  Button(kGroupLendingButton)
      ->setEnabled(group && StaffDialogs::IsRegistered(StaffDialogs::kGroupLending));
  Button(kGroupsButton)->setEnabled(group);
  // The loans overview needs either lending function, while the groups button follows group
  // lending alone.
  Button(kLoansOverviewButton)->setEnabled(single || group);
}

void VMSystemAdminDlg::DisableProgramButtons() { Button(kProgramsButton)->setEnabled(false); }

void VMSystemAdminDlg::setVisible(bool visible) {
  VMDialog::setVisible(visible);
  // Shown again after each of its dialogs: a count that cannot be read now keeps the last one.
  if (visible && isVisible()) Guarded([this] { UpdateAbstractsCount(); });
}

void VMSystemAdminDlg::UpdateAbstractsCount() {
  // Without a database the caption keeps its last count.
  if (g_pDatabase == nullptr) return;
  Abstracts abstracts(g_pDatabase);
  Button(kAbstractsButton)
      ->setText(u"Abstracts bestätigen.. ("_s + QString::number(abstracts.Count()) + u')');
}

void VMSystemAdminDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  painter.setFont(DialogFonts::WithCellHeight(u"Arial"_s, 15));
  // The transparent background lets the header panel show through the text. Drawing at 84 + ascent
  // puts the top of the line at y 84.
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(QPoint(16, 84 + painter.fontMetrics().ascent()),
                   u"Datenbank: "_s + g_strDatabaseFolder);
}

template <class Run> int VMSystemAdminDlg::RunHidden(Run&& run) {
  ShowWindow(SW_HIDE);
  // The window is shown again whatever result run returns.
  const int result = run();
  ShowWindow(SW_SHOW);
  return result;
}

template <class Dialog> int VMSystemAdminDlg::RunDialog() {
  return RunHidden([this] {
    // The dialog lives inside the lambda, so it is destroyed before the menu is shown again.
    Dialog dialog(this);
    return dialog.DoModal();
  });
}

bool VMSystemAdminDlg::OnCommand(int id) {
  switch (id) {
    case kMediaSearchButton:
      RunDialog<VMMediaSearchDlg>();
      return true;
    case kNewMediaButton:
      TitleEntryRuns::EnterNewTitles(*this);
      // The workflow's table objects must not outlive a later closing of the database.
      DeleteTables();
      return true;
    case kAbstractsButton:
      RunDialog<VMConfirmAbstractsDlg>();
      return true;
    case kMergeMediaButton:
      OnMergeMedia();
      return true;
    case kUserSearchButton:
      RunDialog<VMUserResearchDlg>();
      return true;
    case kNewUsersButton:
      UserEntryRuns::EnterNewUsers(*this);
      DeleteTables();
      return true;
    case kGroupsButton:
      RunDialog<VMGroupsDlg>();
      return true;
    case kLabelsButton:
    case kUserCardsButton:
    case kUserImportButton:
    case kPickListsButton:
      RunHidden([this, id] { return AdminMenuDialogs::Run(id, *this); });
      return true;
    case kSingleLendingButton:
    case kGroupLendingButton:
      // Lending runs outside the menu: it ends with the button's own id, which the caller uses to
      // pick the lending mode.
      EndDialog(id);
      return true;
    case kLoansOverviewButton:
      RunDialog<VMLoansOverviewDlg>();
      return true;
    case kLayoutsButton:
      RunDialog<VMLayoutDlg>();
      return true;
    case kSettingsButton:
      OnSettings();
      return true;
    case kBackupButton:
      // Backup returns false only when the library could not be reopened, and then the menu ends
      // with kExit.
      if (!Backup()) EndDialog(kExit);
      return true;
    case kMaintenanceButton:
      OnMaintenance();
      return true;
    case kExitButton:
      OnExit();
      return true;
    case kProgramsButton:
      OnPrograms();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMSystemAdminDlg::OnMergeMedia() {
  const bool available = g_pConfigSet->m_Misc_CardsInAdvance && !g_pConfigSet->m_Misc_UseCardSets;
  if (!available) {
    VMMessageDlg::ShowNotice(
        u"Die Funktionalität 'Mediendaten importieren' steht nur dann zur Verfügung, wenn Sie in "
        u"den Grundeinstellungen die Option 'Etiketten im voraus drucken' aktiviert, und die "
        u"Option 'Karten-Sets benutzen' nicht aktiviert haben."_s,
        this);
    return;
  }
  // Only kExit from the merge run ends the menu; any other result keeps it open.
  if (RunHidden([this] { return AdminMenuDialogs::Run(kMergeMediaButton, *this); }) == kExit)
    EndDialog(kExit);
}

void VMSystemAdminDlg::OnSettings() {
  const int result = SettingsWorkflow::Run(*this, *this);
  // kMenuStays keeps the menu open; every other workflow result is passed on to the caller
  // unchanged.
  if (result != SettingsWorkflow::kMenuStays) EndDialog(result);
}

bool VMSystemAdminDlg::Backup() {
  // If the database cannot be released, nothing happens and the menu stays.
  if (!ReleaseDatabase(true)) return true;
  ShowWindow(SW_HIDE);
  // The backup closes the database: no table object of the menu may stay bound to it.
  DeleteTables();
  const int result = RunBackupDialog();
  // When reopening fails the window stays hidden, because the caller is about to end the menu.
  if (!LibraryReopen::OrEnd()) return false;
  // Only a backup written to at least one path counts as the last backup.
  if (result == kResultDone) {
    try {
      g_pInfo->Edit();
      g_pInfoSet->m_Last_Backup = GetToday(false);
      g_pInfo->Update();
    } catch (const DbException& error) {
      // A failed update is cancelled so the info record leaves edit mode, and the error is shown;
      // the backup itself still counts as done.
      g_pInfoSet->CancelUpdate();
      ErrorGuard::ShowDbError(error);
    }
  }
  // The database is released again before the menu reappears, after the hold taken at the start of
  // the backup.
  ReleaseDatabase(false);
  ShowWindow(SW_SHOW);
  return true;
}

void VMSystemAdminDlg::OnMaintenance() {
  ShowWindow(SW_HIDE);
  DeleteTables();
  int result = 0;
  {
    VMDatabaseDlg dialog(this);
    // The flag is set before the dialog runs, whatever it returns.
    g_bPickListsChanged = true;
    result = dialog.DoModal();
  }
  // Without a database the menu ends hidden.
  if (result == VMDatabaseDlg::kNoDatabase) {
    EndDialog(kExit);
    return;
  }
  // The notices are collected again because the database may have changed.
  CollectNotices();
  ShowWindow(SW_SHOW);
}

void VMSystemAdminDlg::OnExit() {
  // The backup question appears only when a backup is due and the info record exists. A result of
  // 2 runs the backup; a successful backup goes on to the exit question.
  if (g_pInfoSet != nullptr &&
      AdminNotices::BackupDue(g_pInfoSet->m_Last_Backup, GetToday(false), g_bNoBackupPrompt)) {
    VMMessageDlg question(AdminNotices::BackupQuestion(), u"Abbruch"_s, u"Datensicherung"_s,
                          QString(), this);
    if (question.DoModal() == 2 && !Backup()) {
      EndDialog(kExit);
      return;
    }
  }
  VMMessageDlg question(AdminNotices::ExitQuestion(g_bTerminalMode), u"Abbruch"_s,
                        u"TAVIK beenden"_s, QString(), this);
  // Any result other than 2 keeps the menu open.
  if (question.DoModal() == 2) EndDialog(kExit);
}

void VMSystemAdminDlg::OnPrograms() {
  // Only kExitAndRestart ends the menu, passing the same code to the caller.
  if (RunDialog<VMProgramsDlg>() == VMProgramsDlg::kExitAndRestart) EndDialog(kExitAndRestart);
}

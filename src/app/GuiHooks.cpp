/*
 * Connects the program's Qt dialogs to the hooks of the core modules. Install hands each module a
 * function or lambda that opens the matching dialog, and Uninstall hands the hooks empty values.
 * The progress hooks share one stack of progress windows: open pushes a window, step advances the
 * innermost one, and close destroys and pops it, so opens and closes pair innermost first. The
 * message box reads the Escape rule from MessageQuestion on every call, and the dialog settings
 * source reads the configuration record at each use rather than once.
 */
#include "app/GuiHooks.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/VMBackupDlg.h"
#include "admin/VMCardPrintDlg.h"
#include "admin/VMPickListsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "app/TerminalMode.h"
#include "catalogue/CopiesDialogLink.h"
#include "catalogue/StaffDialogs.h"
#include "catalogue/VMAssignCodeDlg.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMExistingTitleDlg.h"
#include "catalogue/VMQuickEntryDlg.h"
#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/backup/BackupHooks.h"
#include "data/connection/DatabaseHooks.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Config.h"
#include "import/VMUserImportDlg.h"
#include "lending/VMGroupLendDlg.h"
#include "import/VMMergeDlg.h"
#include "lending/VMLendDlg.h"
#include "net/ServerUi.h"
#include "platform/Platform.h"
#include "services/VariableFieldLabels.h"
#include "ui/BusyWaitWindow.h"
#include "ui/CheckDuplicateTitle.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/DialogSettings.h"
#include "ui/ModalRunner.h"
#include "ui/PlatformHooks.h"
#include "ui/ProgressControl.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMProgressDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The open progress windows, innermost last.
std::vector<QPointer<VMProgressDlg>>& ProgressWindows() {
  // A function-local static is made on first use. Every progress hook reaches the one stack
  // through this function.
  static std::vector<QPointer<VMProgressDlg>> windows;
  return windows;
}

// Returns what the modal box returns. NoAnswer makes Escape return 0, which is not one of the
// captions' answers. FirstAnswer makes Escape return 1, as if the first caption were chosen.
// AsTheBoxSays leaves the box's own Escape handling.
int AskWithMessageBox(const QString& text, const QString& caption1, const QString& caption2,
                      const QString& caption3) {
  VMMessageDlg box(text, caption1, caption2, caption3, nullptr);
  switch (MessageQuestion::EscapeGives()) {
    case MessageQuestion::Escape::AsTheBoxSays:
      break;
    case MessageQuestion::Escape::NoAnswer:
      box.AnswerEscapeWith(0);
      break;
    case MessageQuestion::Escape::FirstAnswer:
      box.AnswerEscapeWith(1);
      break;
  }
  return box.DoModal();
}

ProgressDisplay::Hooks ProgressWindowHooks() {
  ProgressDisplay::Hooks hooks;
  hooks.open = [](const QString& text, int steps) {
    // The window has no parent widget, and the stack holds only a guarded pointer to it. It stays
    // open until close calls DestroyWindow.
    auto* window = new VMProgressDlg(text, steps, nullptr);
    window->Create();
    // A QPointer turns null when its window object is deleted elsewhere, which is why step and
    // close check it before use.
    ProgressWindows().push_back(window);
  };
  // Only the innermost window advances. With no window open, or with the innermost one gone, a
  // step does nothing.
  hooks.step = [] {
    if (!ProgressWindows().empty() && ProgressWindows().back())
      ProgressWindows().back()->m_ctlProgress->StepIt();
  };
  hooks.close = [] {
    // A close without an open window does nothing. An entry whose window is gone is still popped,
    // so every close removes exactly one entry for one open.
    if (ProgressWindows().empty()) return;
    if (VMProgressDlg* window = ProgressWindows().back()) window->DestroyWindow();
    ProgressWindows().pop_back();
  };
  return hooks;
}

std::optional<QString> AskPassword(const QString& text, int maxLength) {
  // The maximum length is narrowed to 16 bits for the input dialog.
  VMInputDlg prompt(text, QString(), static_cast<uint16_t>(maxLength), nullptr);
  // A password is never shown as typed.
  if (auto* edit = qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMInputDlg::kEdit)))
    edit->setEchoMode(QLineEdit::Password);
  // Cancel gives nullopt. Any other result returns the typed text, which may be empty.
  if (prompt.DoModal() == IDCANCEL) return std::nullopt;
  return prompt.Value();
}

// The values of the settings record the dialog base reads, as they stand at each use.
DialogSettings ReadDialogSettings() {
  // Without an open configuration record, only recordOpen is set (to false). The other fields keep
  // DialogSettings' defaults.
  DialogSettings settings;
  settings.recordOpen = g_pConfigSet != nullptr;
  if (g_pConfigSet != nullptr) {
    settings.returnLikeTab = g_pConfigSet->m_Misc_ReturnLikeTab;
    settings.minimizeButtons = g_pConfigSet->m_Misc_MinimizeButtons;
  }
  return settings;
}

} // namespace

namespace GuiHooks {

void Install() {
  // The platform hooks go in first. The hooks below are independent of one another, so their order
  // does not matter.
  PlatformHooks::Install();
  MessageQuestion::InstallHook(&AskWithMessageBox);
  ProgressDisplay::InstallHooks(ProgressWindowHooks());
  DatabaseHooks::InstallPasswordPrompt(&AskPassword);
  DatabaseHooks::InstallReactivateWindows(&ReactivateWindows);
  DatabaseHooks::InstallSetVariableFieldLabels(&SetVariableFieldLabels);
  DialogSettings::SetSource(&ReadDialogSettings);
  BackupHooks::InstallFileChooser([](const QString& title, const QString& filterName,
                                     const QString& pattern, const QString& folder) {
    // The filter is built as name, space, pattern in parentheses; for example, "Sicherung" and
    // "*.zip" give "Sicherung (*.zip)".
    return ModalRunner::Instance().GetOpenFileName(nullptr, title, folder,
                                                   filterName + u" ("_s + pattern + u')');
  });
  BackupHooks::InstallBackupDialog([](const QString& backupPath) {
    // The active window may be null when no window of the program has focus; the dialog then has
    // no parent.
    VMBackupDlg dialog(backupPath, QApplication::activeWindow());
    return dialog.DoModal();
  });
  ServerUi::InstallMessageHook(
      [](const QString& text) { AskWithMessageBox(text, u"OK"_s, QString(), QString()); });
  ServerUi::InstallWaitCursorHook([](bool show) {
    // Qt stacks override cursors, so each call with true needs one later call with false to bring
    // the previous cursor back.
    if (show)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  });
  BusyWait::InstallWindowHooks(BusyWaitWindow::Hooks());
  InstallExistingTitleDialog(&VMExistingTitleDlg::RunForEntry);
  VMCopiesDlg::InstallAsNewCopiesDialog();
  CodeEntryDialogs::InstallAssignCode(&VMAssignCodeDlg::RunForCode);
  CodeEntryDialogs::InstallQuickEntry(&VMQuickEntryDlg::RunForCode);
  StaffDialogs::Register(StaffDialogs::kSingleLending, [](QWidget* parent) {
    VMLendDlg desk(parent);
    return desk.DoModal();
  });
  StaffDialogs::Register(StaffDialogs::kSystemAdmin, [](QWidget* parent) {
    VMSystemAdminDlg menu(parent);
    return menu.DoModal();
  });
  AdminMenuDialogs::Register(VMSystemAdminDlg::kUserImportButton, [](VMDialog& menu) {
    VMUserImportDlg dialog(&menu);
    return dialog.DoModal();
  });
  // Both card buttons open the same dialog and differ only in the mode handed to it: 0 for labels
  // and 2 for user cards.
  for (const auto& [button, mode] : {std::pair{VMSystemAdminDlg::kLabelsButton, 0},
                                     std::pair{VMSystemAdminDlg::kUserCardsButton, 2}}) {
    // The init-capture copies the mode of the current pair into each lambda, so the labels button
    // keeps 0 and the user cards button keeps 2 after the loop has ended.
    AdminMenuDialogs::Register(button, [mode = mode](VMDialog& menu) {
      VMCardPrintDlg cards(static_cast<int16_t>(mode), &menu);
      return cards.DoModal();
    });
  }
  StaffDialogs::Register(StaffDialogs::kGroupLending, [](QWidget* parent) {
    VMGroupLendDlg groupLending(parent);
    return groupLending.DoModal();
  });
  VMPickListsDlg::RegisterInAdminMenu();
  AdminMenuDialogs::Register(VMSystemAdminDlg::kMergeMediaButton, [](VMDialog& menu) {
    VMMergeDlg merge(&menu);
    return merge.DoModal();
  });
}

// An empty value in each slot takes out the dialog installed there. Afterwards no hook reaches a
// dialog of this program.
void Uninstall() {
  AdminMenuDialogs::Register(VMSystemAdminDlg::kPickListsButton, {});
  InstallMessageBoxHook({});
  InstallFolderPickerHook({});
  InstallScreenSizeHook({});
  InstallBeepHook({});
  InstallSystemSoundHook({});
  DialogSettings::SetSource({});
  MessageQuestion::InstallHook({});
  ProgressDisplay::InstallHooks({});
  DatabaseHooks::InstallPasswordPrompt({});
  DatabaseHooks::InstallReactivateWindows({});
  DatabaseHooks::InstallSetVariableFieldLabels({});
  BackupHooks::InstallFileChooser({});
  BackupHooks::InstallBackupDialog({});
  ServerUi::InstallMessageHook({});
  ServerUi::InstallWaitCursorHook({});
  BusyWait::InstallWindowHooks({});
  InstallExistingTitleDialog({});
  CopiesDialogLink::InstallNewCopies({});
  CodeEntryDialogs::InstallAssignCode({});
  CodeEntryDialogs::InstallQuickEntry({});
  StaffDialogs::Register(StaffDialogs::kSingleLending, {});
  StaffDialogs::Register(StaffDialogs::kSystemAdmin, {});
  AdminMenuDialogs::Register(VMSystemAdminDlg::kUserImportButton, {});
  AdminMenuDialogs::Register(VMSystemAdminDlg::kLabelsButton, {});
  AdminMenuDialogs::Register(VMSystemAdminDlg::kUserCardsButton, {});
  StaffDialogs::Register(StaffDialogs::kGroupLending, {});
  AdminMenuDialogs::Register(VMSystemAdminDlg::kMergeMediaButton, {});
}

} // namespace GuiHooks

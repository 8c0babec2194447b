/*
 * Drives dialogs of the administration menu on the demo library and saves pictures of them. Each
 * test uses dialogs.Expect to register what to do once a dialog shows, nesting an Expect for each
 * dialog opened from within it, then opens the outer dialog with DoModal. The callbacks press
 * buttons through ScriptedDialogs::Press and take pictures with Save.
 */
#include "AdminLibrary.h"

#include "admin/AdminNotices.h"
#include "admin/VMAddressDlg.h"
#include "admin/VMBackupDlg.h"
#include "admin/VMDatabaseDlg.h"
#include "admin/VMKeptFilesDlg.h"
#include "admin/VMPickListsDlg.h"
#include "admin/VMProgramsDlg.h"
#include "admin/VMSettingsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "support/gui/Screenshots.h"
#include "ui/PanelColors.h"
#include "ui/PickTree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the backup and maintenance dialogs on the demo library for review, written to
// TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
class AdminScreenshotTest : public AdminLibraryTest {
protected:
  static void Save(QWidget& widget, const QString& name) {
    const QString folder = ScreenshotFolder();
    // Pending layout and paint events are handled first, so the grabbed picture shows the finished
    // dialog.
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    // The header colour at (8, 8) shows that the panel painting reached the grab; the file name
    // tells which picture failed.
    EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
  }
};

TEST_F(AdminScreenshotTest, BackupDialogAfterARun) {
  TempDir targets;
  const QString nas = targets.filePath(u"Sicherung ...alt"_s);
  ASSERT_TRUE(QDir().mkpath(nas));
  // Removes the type-35 text rows before three backup paths are added as entries 1 to 3.
  g_pDatabase->Execute(u"DELETE FROM TextTab WHERE TypeID=35"_s);
  g_pText->SelectType(TextTypes::BackupPaths);
  g_pText->Add(nas + u'/', 1);
  g_pText->Add(u"/media/usb-stick/"_s, 2);
  const QString full = targets.filePath(u"voll"_s);
  ASSERT_TRUE(QDir().mkpath(full));
  // Only 10 free bytes on this path make its backup fail with the space message, which is answered
  // with button 1.
  platform.setFreeBytes(full, 10);
  g_pText->Add(full + u'/', 3);
  dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
    Save(dialog, u"backup-start.png"_s);
    // Unchecking the second row leaves that path out of the run.
    dialog.PathList()->item(1)->setCheckState(Qt::Unchecked);
    // This is registered before pressing Start, since the message shows during the run.
    dialogs.ExpectMessage(u"Auf '"_s + full +
                              u"/' ist nicht genug Speicherplatz vorhanden um die Datenbank zu "
                              u"sichern."_s,
                          1);
    ScriptedDialogs::Press(dialog, IDOK);
    Save(dialog, u"backup-after-run.png"_s);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMBackupDlg dialog(QString(), nullptr);
  EXPECT_EQ(dialog.DoModal(), 1);
}

TEST_F(AdminScreenshotTest, MaintenanceDialog) {
  // A copy under the kept-aside name for replaced files gives the kept-files list a file to show.
  ASSERT_TRUE(QFile::copy(Db(), KeptAsideFiles::NameFor(Db(), KeptAsideFiles::Kind::Replaced)));
  dialogs.Expect<VMDatabaseDlg>([&](VMDatabaseDlg& dialog) {
    Save(dialog, u"database-maintenance.png"_s);
    dialogs.Expect<VMKeptFilesDlg>([&](VMKeptFilesDlg& list) {
      Save(list, u"kept-files.png"_s);
      ScriptedDialogs::Press(list, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMDatabaseDlg::kKeptFilesButton);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMDatabaseDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(AdminScreenshotTest, SettingsDialog) {
  platform.setTerminalModeAvailable(true);
  // Edit before the dialog and CancelUpdate after it leave the settings record as it was.
  g_pConfig->Edit();
  dialogs.Expect<VMSettingsDlg>([&](VMSettingsDlg& dialog) {
    Save(dialog, u"settings.png"_s);
    EXPECT_TRUE(
        ScreenPicture(dialog).save(QDir(ScreenshotFolder()).filePath(u"settings-on-screen.png"_s)));
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), 2);
  g_pConfig->CancelUpdate();
}

TEST_F(AdminScreenshotTest, SystemAdminMenuWithANoticeAndProgramButtons) {
  g_pConfigSet->m_Run_SingleLends = true;
  g_pConfigSet->m_Run_DeactivateWindows = true;
  g_pDatabase->Execute(u"DELETE FROM HolidaysTab"_s);
  g_pDatabase->Execute(u"INSERT INTO HolidaysTab (HolidayID, [From], Until, Comment) VALUES "
                       u"(900, '2026-12-20', '2027-01-06', 'Winter')"_s);
  // A fresh notice object for the run, since each notice is given once per object and an earlier
  // test in the same process may have used it up.
  AdminNotices::ForRun() = AdminNotices();
  dialogs.Expect<VMSystemAdminDlg>([&](VMSystemAdminDlg& menu) {
    Save(menu, u"system-admin.png"_s);
    dialogs.Expect<VMProgramsDlg>([&](VMProgramsDlg& programs) {
      Save(programs, u"programs.png"_s);
      ScriptedDialogs::Press(programs, IDCANCEL);
    });
    ScriptedDialogs::Press(menu, VMSystemAdminDlg::kProgramsButton);
    ScriptedDialogs::Press(menu, IDCANCEL);
  });
  VMSystemAdminDlg menu(nullptr);
  menu.DoModal();
}

TEST_F(AdminScreenshotTest, PickListsAndAddressDialogs) {
  g_pConfigSet->m_Book_Keywords = true;
  g_pConfigSet->m_Inv_Dealer = true;
  dialogs.Expect<VMPickListsDlg>([&](VMPickListsDlg& dialog) {
    Save(dialog, u"pick-lists.png"_s);
    dialog.KindList()->setCurrentIndex(dialog.KindList()->findText(u"Schlagwörter"_s));
    Save(dialog, u"pick-lists-keywords.png"_s);
    dialog.KindList()->setCurrentIndex(dialog.KindList()->findText(u"Adressen"_s));
    dialog.Tree()->setCurrentItem(dialog.Tree()->topLevelItem(0)->child(0));
    dialogs.Expect<VMAddressDlg>([&](VMAddressDlg& address) {
      // Reached by Tab, "Postanschrift" shows its caret behind the text, nothing selected.
      address.activateWindow();
      // Activates the window and handles its events first, so the focus changes below land in an
      // active window.
      QCoreApplication::processEvents();
      address.GetDlgItem(VMAddressDlg::kAddressEdit)->setFocus(Qt::TabFocusReason);
      address.GetDlgItem(VMAddressDlg::kPostalAddressEdit)->setFocus(Qt::TabFocusReason);
      Save(address, u"address.png"_s);
      ScriptedDialogs::Press(address, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kAddressButton);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMPickListsDlg dialog(nullptr);
  dialog.DoModal();
}

} // namespace

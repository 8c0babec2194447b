#include "LendDeskTest.h"

#include "common/SettingsFile.h"
#include "support/TempDir.h"

#include <QCheckBox>

namespace {

// The desk's switch for a scanner without Enter, a setting of the workstation.
class ScannerWithoutEnterCheckTest : public LendDeskTest {
protected:
  ScannerWithoutEnterCheckTest() { g_strProgramFolder = folder.path(); }

  static QCheckBox* Check(VMLendDlg& desk) {
    return qobject_cast<QCheckBox*>(desk.GetDlgItem(VMLendDlg::kScannerWithoutEnterCheck));
  }

  TempDir folder;
};

// Shown in scanner mode only. Ticked, it holds at once and is kept in the workstation's settings
// file for the next start; the next opening of the desk shows it ticked. A file that cannot be
// written is said, naming it, and the setting holds for the run.
TEST_F(ScannerWithoutEnterCheckTest, TheDesksSwitchIsKeptForTheWorkstation) {
  SetConfig(u"Misc_Scanner"_s, DbValue(false));
  RunDesk([](VMLendDlg& desk) { EXPECT_FALSE(Check(desk)->isVisible()); });

  SetConfig(u"Misc_Scanner"_s, DbValue(true));
  RunDesk([](VMLendDlg& desk) {
    ASSERT_TRUE(Check(desk)->isVisible());
    EXPECT_FALSE(Check(desk)->isChecked());
    Check(desk)->click();
  });
  EXPECT_TRUE(g_bScannerWithoutEnter);
  g_bScannerWithoutEnter = false;
  ReadWorkstationSettings();
  EXPECT_TRUE(g_bScannerWithoutEnter);

  platform.setProfileWritesFail(true);
  RunDesk([this](VMLendDlg& desk) {
    EXPECT_TRUE(Check(desk)->isChecked());
    dialogs.ExpectMessage(u"Die Einstellung konnte nicht in der Datei '"_s +
                              SettingsFilePath(folder.path()) +
                              u"' gespeichert werden. Sie gilt nur, bis TAVIK beendet wird."_s,
                          1);
    Check(desk)->click();
  });
  EXPECT_EQ(dialogs.Pending(), 0U);
  EXPECT_FALSE(g_bScannerWithoutEnter);
  platform.setProfileWritesFail(false);
  ReadWorkstationSettings();
  EXPECT_TRUE(g_bScannerWithoutEnter);
}

} // namespace

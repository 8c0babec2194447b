#include "AppTest.h"

#include "data/tables/Config.h"
#include "ui/DialogSettings.h"
#include "ui/VMMessageDlg.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GuiHooksTest : public AppTest {};

// The dialog base reads the settings record at each use: a change saved in the settings takes
// effect at once, without opening the database again.
TEST_F(GuiHooksTest, DialogSettingsFollowTheSavedSettingsAtOnce) {
  EXPECT_FALSE(DialogSettings::Current().recordOpen);
  EXPECT_TRUE(DialogSettings::Current().minimizeButtons);
  MakeDatabase({u"UPDATE ConfigTab SET Misc_MinimizeButtons = 1, Misc_ReturnLikeTab = 0"_s});
  OpenProgramDatabase();
  EXPECT_TRUE(DialogSettings::Current().recordOpen);
  EXPECT_TRUE(DialogSettings::Current().minimizeButtons);
  EXPECT_FALSE(DialogSettings::Current().returnLikeTab);

  g_pConfig->Edit();
  g_pConfigSet->m_Misc_MinimizeButtons = false;
  g_pConfigSet->m_Misc_ReturnLikeTab = true;
  g_pConfig->Update();
  EXPECT_FALSE(DialogSettings::Current().minimizeButtons);
  EXPECT_TRUE(DialogSettings::Current().returnLikeTab);

  CloseDatabase(false);
  EXPECT_FALSE(DialogSettings::Current().recordOpen);
}

// The library's file deleted while the disk is full: the end keeps the library open until it can
// save it. Escape and the close box at its box did nothing, so staff who could not make room had
// no way out but a kill, which lost the day; they now try again, the library still in the open
// connection, and once there is room the end saves it under its name with every row.
TEST_F(GuiHooksTest, EscapeAndTheCloseBoxAtTheEndsBoxKeepTheLibrary) {
  MakeDatabase({u"UPDATE InfoTab SET Per_Institution = 'Unsere Schule'"_s});
  OpenProgramDatabase();
  ASSERT_TRUE(QFile::remove(DatabaseFile()));
  platform.setDiskFull(Folder(), true);
  const auto leave = [this](bool closeBox) {
    dialogs.Expect<VMMessageDlg>([this, closeBox](VMMessageDlg& box) {
      EXPECT_TRUE(box.DescriptiveText().contains(u"'Erneut versuchen'"_s));
      EXPECT_EQ(ReadText(u"SELECT Per_Institution FROM InfoTab"_s), u"Unsere Schule"_s);
      if (closeBox)
        box.close();
      else
        QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
      if (box.isVisible()) ScriptedDialogs::Press(box, VMMessageDlg::kButton2);
    });
  };
  leave(false);
  leave(true);
  dialogs.Expect<VMMessageDlg>([this](VMMessageDlg& box) {
    platform.setDiskFull(Folder(), false);
    ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
  });
  dialogs.ExpectMessage(u"Die Datenbankdatei '"_s + DatabaseFile() +
                            u"' wurde gelöscht oder in einen anderen Ordner verschoben, während "
                            u"TAVIK sie benutzte. TAVIK hat die Datenbank mit allen bis dahin "
                            u"gespeicherten Änderungen wieder unter diesem Namen gespeichert."_s,
                        1);
  EXPECT_EQ(CloseDatabase(true), ClosedLibrary::UnderItsName);
  EXPECT_TRUE(platform.folderPickerTitles().isEmpty());
  EXPECT_EQ(ReadText(u"SELECT Per_Institution FROM InfoTab"_s), u"Unsere Schule"_s);
}

} // namespace

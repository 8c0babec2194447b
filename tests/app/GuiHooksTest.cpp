#include "AppTest.h"

#include "data/tables/Config.h"
#include "ui/DialogSettings.h"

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

} // namespace

#include "UiTest.h"

#include "ui/VMAboutDlg.h"
#include "ui/VMColorStatic.h"

using namespace Qt::StringLiterals;

namespace {

class VMAboutDlgTest : public UiTest {};

TEST_F(VMAboutDlgTest, AboutDialogKeepsItsWidthAndShowsOkBottomRight) {
  VMAboutDlg about(true, nullptr);
  about.show();
  ASSERT_EQ(about.logicalDpiX(), 96);
  // Template 103 is 429 x 362 pixels; at 96 dots per inch the height becomes 10/11 of it.
  ASSERT_EQ(about.size(), QSize(429, 329));
  const int w = 429;
  const int h = 329;
  QWidget* ok = about.GetDlgItem(IDCANCEL);
  EXPECT_TRUE(ok->isVisible());
  EXPECT_EQ(ok->geometry(), QRect(w - 115, h - 42, 95, 25));
  EXPECT_EQ(about.GetDlgItem(VMDialog::kMinimizeButton), nullptr);
  // The text sits 10 pixels into the lower header band, which begins 30 pixels above the footer.
  EXPECT_EQ(about.GetDlgItem(VMAboutDlg::kTextControl)->y(), h - 52 - 30 + 10);
}

TEST_F(VMAboutDlgTest, OkEndsTheAboutDialog) {
  dialogs.Expect<VMAboutDlg>([](VMAboutDlg& dlg) { ScriptedDialogs::Press(dlg, IDCANCEL); });
  VMAboutDlg about(true, nullptr);
  EXPECT_EQ(about.DoModal(), IDCANCEL);
}

TEST_F(VMAboutDlgTest, SplashHasNeitherOkNorMinimizeButtonAndTheDefaultColours) {
  VMAboutDlg splash(false, nullptr);
  splash.Create();
  EXPECT_FALSE(splash.GetDlgItem(IDCANCEL)->isVisible());
  EXPECT_EQ(splash.GetDlgItem(VMDialog::kMinimizeButton), nullptr);
  auto* text = qobject_cast<VMColorStatic*>(splash.GetDlgItem(VMAboutDlg::kTextControl));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->BackColor(), QColor(168, 168, 192));
  splash.DestroyWindow();
  EXPECT_FALSE(splash.isVisible());
}

} // namespace

#include "TestDlg.h"
#include "UiTest.h"

#include <QTimer>

namespace {

class ShowWindowTest : public UiTest {};

// Dialogs hide themselves while a child dialog runs; that must not end their own modal loop.
TEST_F(ShowWindowTest, HidingDoesNotEndTheModalLoop) {
  TestDlg dlg({IDOK});
  bool wasVisible = false;
  QTimer::singleShot(0, &dlg, [&dlg, &wasVisible] {
    wasVisible = dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(dlg.isVisible());
    dlg.ShowWindow(SW_SHOW);
  });
  QTimer::singleShot(20, &dlg, [&dlg] { dlg.EndDialog(7); });
  EXPECT_EQ(dlg.exec(), 7);
  EXPECT_TRUE(wasVisible);
}

} // namespace

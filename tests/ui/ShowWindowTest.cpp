#include "TestDlg.h"
#include "UiTest.h"

#include "support/gui/OwnLoop.h"

#include <QApplication>
#include <QCoreApplication>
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

// A dialog that hid itself for a sub-dialog and then ended (the sub-dialog ended the program, say)
// ends its modal loop: nothing waits behind a window nobody can see.
TEST_F(ShowWindowTest, ADialogThatEndsWhileHiddenEndsItsLoop) {
  TestDlg dlg({IDOK});
  QTimer::singleShot(0, &dlg, [&dlg] {
    dlg.ShowWindow(SW_HIDE);
    dlg.EndDialog(7);
  });
  EXPECT_TRUE(RunsItsLoopToTheEnd(dlg));
  EXPECT_EQ(dlg.result(), 7);
  EXPECT_FALSE(dlg.isVisible());
}

// When a modal dialog ends, the window below has the keyboard again with the field that had the
// focus, whether it stayed shown (a message over the lending desk), hid itself (a dialog under
// its sub-dialog) or was minimized (the main window under the staff dialogs). Without a window
// manager nothing else gives it back.
TEST_F(ShowWindowTest, TheWindowBelowHasTheKeyboardAgainWhenTheDialogEnds) {
  struct Case {
    const char* name;
    int hide;
    int show;
  };
  const Case cases[] = {{"stays shown", -1, -1},
                        {"hides and shows again", SW_HIDE, SW_SHOW},
                        {"is minimized and restored", SW_MINIMIZE, SW_RESTORE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDlg below({IDOK});
    below.AddEdit(500, 0);
    QWidget* second = below.AddEdit(501, 1);
    below.show();
    below.activateWindow();
    QCoreApplication::processEvents();
    second->setFocus();
    ASSERT_EQ(QApplication::activeWindow(), &below);

    if (c.hide >= 0) below.ShowWindow(c.hide);
    TestDlg sub({IDOK}, &below);
    dialogs.Expect<TestDlg>([](TestDlg& dlg) { ScriptedDialogs::Press(dlg, IDOK); });
    EXPECT_EQ(sub.DoModal(), IDOK);
    if (c.show >= 0) below.ShowWindow(c.show);
    QCoreApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), &below);
    EXPECT_EQ(QApplication::focusWidget(), second);
  }
}

} // namespace

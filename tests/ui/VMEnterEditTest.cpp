/*
 * Checks that Return in a VMEnterEdit inserts the line break at once, while pressing OK is posted
 * and runs only when queued calls are processed.
 */
#include "ui/VMEnterEdit.h"

#include "TestDlg.h"
#include "UiTest.h"

namespace {

class VMEnterEditTest : public UiTest {};

TEST_F(VMEnterEditTest, EnterPressesOkAfterTheKeyAndStillBreaksTheLine) {
  TestDlg dlg({IDOK});
  auto* edit = new VMEnterEdit(&dlg);
  edit->setGeometry(150, 100, 120, 60);
  dlg.show();
  edit->setFocus();
  edit->setPlainText(QStringLiteral("Zeile"));
  edit->moveCursor(QTextCursor::End);
  SendKey(edit, Qt::Key_Return);
  EXPECT_TRUE(dlg.commands.empty()) << "posted: it runs after the key";
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("Zeile\n"));
  RunQueuedCalls();
  EXPECT_EQ(dlg.commands, std::vector<int>{IDOK});
}

} // namespace

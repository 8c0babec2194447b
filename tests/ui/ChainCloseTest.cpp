/*
 * Tests what a close message (WM_USER + 4) does in nested modal dialogs. ChainDlg opens a child of
 * its own class from button 300, so scripted presses build a stack of modal loops. A close posted
 * into the innermost dialog ends each dialog as cancelled, down to the main window. The main
 * window then calls the exit hook set through DialogLinks. A second test sends the close to a
 * dialog with no parent and checks that it reaches the registered main window through queued
 * calls.
 */
#include "UiTest.h"

#include "ui/VMDialog.h"

#include <QPushButton>

#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A dialog whose button 300 runs a child of the same class; the results of the children are kept.
class ChainDlg : public VMDialog {
public:
  // results is only borrowed and must outlive every dialog of the chain, since each child pushes
  // its result there.
  ChainDlg(std::vector<int>* results, QWidget* parent)
      : VMDialog(1, 900, parent), m_results(results) {
    SetTemplateSize(200, 100);
    AddButton(IDCANCEL, u"Abbruch"_s, QRect(10, 70, 50, 14));
    AddButton(300, u"Weiter"_s, QRect(70, 70, 50, 14));
  }

protected:
  // Only id 300 is handled here; any other id, IDCANCEL included, goes to VMDialog. The child's
  // DoModal blocks until it ends, so results fill innermost first.
  bool OnCommand(int id) override {
    if (id != 300) {
      return VMDialog::OnCommand(id);
    }
    ChainDlg child(m_results, this);
    m_results->push_back(child.DoModal());
    return true;
  }

private:
  std::vector<int>* m_results;
};

class ChainCloseTest : public UiTest {};

TEST_F(ChainCloseTest, CloseRunsDownToTheMainWindowWhichEndsTheProgram) {
  std::vector<int> results;
  std::vector<std::tuple<bool, bool, bool>> exits;
  int timerKills = 0;
  DialogLinks::SetTerminalMode([] { return true; });
  DialogLinks::SetKillSearchTimer([&timerKills] { ++timerKills; });
  DialogLinks::SetExitProgram([&exits, &timerKills](bool endWindows, bool restart, bool maintain) {
    EXPECT_EQ(timerKills, 1) << "the timer dies before the exit";
    exits.emplace_back(endWindows, restart, maintain);
  });

  ChainDlg mainWindow(&results, nullptr);
  DialogLinks::SetMainWindow(&mainWindow);
  // The first script drives the main window itself: it opens a child, the child opens a
  // grandchild, and the grandchild posts the close.
  dialogs.Expect<ChainDlg>([](ChainDlg& dlg) { ScriptedDialogs::Press(dlg, 300); });
  dialogs.Expect<ChainDlg>([](ChainDlg& dlg) { ScriptedDialogs::Press(dlg, 300); });
  dialogs.Expect<ChainDlg>([](ChainDlg& dlg) { dlg.PostMessage(WM_USER + 4); });
  results.push_back(mainWindow.DoModal());

  // The innermost first, the main window last; each ends as cancelled.
  EXPECT_EQ(results, (std::vector<int>{IDCANCEL, IDCANCEL, IDCANCEL}));
  EXPECT_EQ(timerKills, 1);
  EXPECT_EQ(exits, (std::vector<std::tuple<bool, bool, bool>>{{true, false, true}}));
}

TEST_F(ChainCloseTest, DialogWithoutParentPassesTheCloseToTheMainWindow) {
  std::vector<int> results;
  int exitCalls = 0;
  DialogLinks::SetExitProgram([&exitCalls](bool, bool, bool) { ++exitCalls; });
  ChainDlg mainWindow(&results, nullptr);
  DialogLinks::SetMainWindow(&mainWindow);
  mainWindow.show();

  ChainDlg orphan(&results, nullptr);
  dialogs.Expect<ChainDlg>([](ChainDlg& dlg) { dlg.SendMessage(WM_USER + 4); });
  EXPECT_EQ(orphan.DoModal(), IDCANCEL);
  RunQueuedCalls();
  EXPECT_EQ(exitCalls, 1);
  EXPECT_FALSE(mainWindow.isVisible());
}

} // namespace

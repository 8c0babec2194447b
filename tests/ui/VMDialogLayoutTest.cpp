/*
 * Checks where a shown VMDialog puts its buttons, panels and minimize button. OK, Cancel and help
 * first get fixed standard places. Then the MoveButton entries in m_MoveButtons place buttons by
 * column, row and size class, except where a standard place wins; flags such as m_bNoCancelPlace
 * and m_bNoHelpPlace keep a standard place out. A bad entry is reported in a message box and
 * skipped while the other entries still apply, and the list ends at an id of -1. Every expected
 * rectangle is written from TestDlg's kWidth and kHeight, so the checks follow that size.
 */
#include "TestDlg.h"
#include "UiTest.h"

#include "ui/VMDialog.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int W = TestDlg::kWidth;
constexpr int H = TestDlg::kHeight;

// Every placed button is 25 pixels high, and the width defaults to 95, the width of size class 0.
QRect At(int x, int y, int width = 95) { return {x, y, width, 25}; }

class VMDialogLayoutTest : public UiTest {};

TEST_F(VMDialogLayoutTest, StandardPlacesWithoutInstructions) {
  TestDlg dlg({IDOK, IDCANCEL, VMDialog::kHelpButton});
  dlg.show();
  ASSERT_EQ(dlg.size(), QSize(W, H));
  // Help sits at the top right and Cancel at the bottom right. OK is one step further left: W-220
  // is W-115 minus 105, a 95-wide button plus a 10-pixel gap.
  EXPECT_EQ(dlg.GetDlgItem(VMDialog::kHelpButton)->geometry(), At(W - 115, 16));
  EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry(), At(W - 115, H - 42));
  EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), At(W - 220, H - 42));
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(VMDialogLayoutTest, SecondOkTakesThePlaceOfAMissingOk) {
  TestDlg only564({IDCANCEL, VMDialog::kSecondOK});
  only564.show();
  EXPECT_EQ(only564.GetDlgItem(VMDialog::kSecondOK)->geometry(), At(W - 220, H - 42));

  // With both, only control 1 is placed; 564 stays where its template put it.
  TestDlg both({IDCANCEL, IDOK, VMDialog::kSecondOK});
  // This is read before show(), so the check compares against the template's place and not one the
  // layout set.
  const QRect templatePlace = both.GetDlgItem(VMDialog::kSecondOK)->geometry();
  both.show();
  EXPECT_EQ(both.GetDlgItem(IDOK)->geometry(), At(W - 220, H - 42));
  EXPECT_EQ(both.GetDlgItem(VMDialog::kSecondOK)->geometry(), templatePlace);
}

TEST_F(VMDialogLayoutTest, OkTakesTheCornerWhenCancelIsKeptOut) {
  TestDlg dlg({IDOK, IDCANCEL});
  // With m_bNoCancelPlace set, OK takes Cancel's corner even though Cancel exists. A dialog with
  // no Cancel at all gets the same result.
  dlg.m_bNoCancelPlace = true;
  dlg.show();
  EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), At(W - 115, H - 42));

  TestDlg noCancel({IDOK});
  noCancel.show();
  EXPECT_EQ(noCancel.GetDlgItem(IDOK)->geometry(), At(W - 115, H - 42));
}

TEST_F(VMDialogLayoutTest, StandardPlacesWinOverInstructionsUnlessKeptOut) {
  TestDlg dlg({IDOK, IDCANCEL, VMDialog::kHelpButton});
  // Entries are {id, column, row, sizeClass}. OK's entry loses to its standard place. Help is kept
  // out of its standard place, so it follows its entry: column 2, row 1 gives x 20 + 105 = 125 and
  // y H-73.
  dlg.m_MoveButtons[0] = {IDOK, 1, 1, 0};
  dlg.m_MoveButtons[1] = {VMDialog::kHelpButton, 2, 1, 0};
  dlg.m_bNoHelpPlace = true;
  dlg.show();
  EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), At(W - 220, H - 42));
  EXPECT_EQ(dlg.GetDlgItem(VMDialog::kHelpButton)->geometry(), At(125, H - 73));
}

struct Placement {
  int column;
  int row;
  int sizeClass;
  QRect expected;
};

TEST_F(VMDialogLayoutTest, InstructionsPlaceByColumnRowAndSizeClass) {
  // Rows 0, 1 and 2 give y 16, H-73 and H-42. Class 0 steps 105 for width 95, class 1 steps 145
  // for width 135, and class 2 steps 165 for width 155. A positive column gives x = 20 +
  // (column-1)*step; for example, column 3 in class 1 gives 20 + 2*145. A negative column gives x
  // = W - |column|*step - 10, so -1 gives W-115 and -2 gives W-220.
  const Placement cases[] = {
      {1, 0, 0, At(20, 16)},
      {3, 1, 1, At(20 + 2 * 145, H - 73, 135)},
      {-1, 2, 0, At(W - 115, H - 42)},
      {-2, 2, 0, At(W - 220, H - 42)},
      {-3, 2, 2, At(W - 3 * 165 - 10, H - 42, 155)},
      {0, 1, 3, At(W - 10, H - 73, 238)},
      {8, 0, 0, At(20 + 7 * 105, 16)},
  };
  for (const Placement& c : cases) {
    TestDlg dlg({300});
    dlg.m_MoveButtons[0] = {300, static_cast<int16_t>(c.column), static_cast<int16_t>(c.row),
                            static_cast<int16_t>(c.sizeClass)};
    dlg.show();
    EXPECT_EQ(dlg.GetDlgItem(300)->geometry(), c.expected)
        << "column " << c.column << " row " << c.row << " class " << c.sizeClass;
  }
}

TEST_F(VMDialogLayoutTest, InvalidInstructionIsReportedAndTheRestStillApply) {
  // Each entry breaks one rule: column 9 or -4, row 3 or -1, size class 4, or id 999, which no
  // control of the dialog has.
  const VMDialog::MoveButton invalid[] = {{300, 9, 0, 0},  {300, -4, 0, 0}, {300, 1, 3, 0},
                                          {300, 1, -1, 0}, {300, 1, 0, 4},  {999, 1, 0, 0}};
  for (const VMDialog::MoveButton& bad : invalid) {
    // Records are cleared so each case counts only its own report, and the queued answer closes
    // that report's message box.
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    TestDlg dlg({300, 301});
    const QRect templatePlace = dlg.GetDlgItem(300)->geometry();
    dlg.m_MoveButtons[0] = {301, 1, 0, 0};
    dlg.m_MoveButtons[1] = bad;
    dlg.m_MoveButtons[2] = {301, 2, 1, 0};
    dlg.show();
    ASSERT_EQ(platform.messages().size(), 1u);
    // The report numbers the bad entry by its zero-based index. Control 300 keeps its template
    // place. Control 301 ends at its last entry, column 2 row 1, which is (125, H-73).
    EXPECT_EQ(platform.messages()[0].text, u"MoveButton-Anweisung Nr. 1 ungültig"_s);
    EXPECT_EQ(dlg.GetDlgItem(300)->geometry(), templatePlace);
    EXPECT_EQ(dlg.GetDlgItem(301)->geometry(), At(125, H - 73));
  }
}

TEST_F(VMDialogLayoutTest, TenInstructionsWithoutTerminatorAllApply) {
  TestDlg dlg({300, 301, 302, 303, 304, 305, 306, 307, 308, 309});
  for (int i = 0; i < 10; ++i) {
    // i % 5 + 1 gives columns 1 to 5 and i / 5 gives rows 0 and 1. For example, entry 7 puts
    // control 307 at x 20 + 2*105 = 230 and y H-73.
    dlg.m_MoveButtons[i] = {static_cast<int16_t>(300 + i), static_cast<int16_t>(i % 5 + 1),
                            static_cast<int16_t>(i / 5), 0};
  }
  dlg.show();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(dlg.GetDlgItem(300 + i)->geometry(), At(20 + (i % 5) * 105, i / 5 == 0 ? 16 : H - 73))
        << "instruction " << i;
  }
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(VMDialogLayoutTest, InstructionListEndsAtTheFirstMinusOne) {
  TestDlg dlg({300, 301});
  const QRect templatePlace = dlg.GetDlgItem(301)->geometry();
  dlg.m_MoveButtons[0] = {300, 1, 0, 0};
  // The id -1 ends the list, so the entry for 301 after it is never applied.
  dlg.m_MoveButtons[1] = {-1, 0, 0, 0};
  dlg.m_MoveButtons[2] = {301, 1, 1, 0};
  dlg.show();
  EXPECT_EQ(dlg.GetDlgItem(300)->geometry(), At(20, 16));
  EXPECT_EQ(dlg.GetDlgItem(301)->geometry(), templatePlace);
}

TEST_F(VMDialogLayoutTest, PanelsOfTheClientArea) {
  TestDlg dlg({});
  dlg.show();
  // Panels are WinRects holding left, top, right, bottom. The header's second rectangle stays null
  // in this dialog.
  EXPECT_EQ(dlg.m_rcPanels[VMDialog::HeaderPanel][0], (WinRect{6, 6, W - 7, 51}));
  EXPECT_EQ(dlg.m_rcPanels[VMDialog::BodyPanel][0], (WinRect{6, 57, W - 7, H - 58}));
  EXPECT_EQ(dlg.m_rcPanels[VMDialog::FooterPanel][0], (WinRect{6, H - 52, W - 7, H - 7}));
  EXPECT_TRUE(dlg.m_rcPanels[VMDialog::HeaderPanel][1].IsNull());
}

TEST_F(VMDialogLayoutTest, MinimizeButtonUnlessSuppressed) {
  TestDlg withButton({});
  withButton.show();
  QWidget* button = withButton.GetDlgItem(VMDialog::kMinimizeButton);
  ASSERT_NE(button, nullptr);
  // The button is 16 by 14 in the top-right corner and takes no focus, so Tab never reaches it.
  // Either m_bNoMinimizeButton or the minimizeButtons setting leaves it out.
  EXPECT_EQ(button->geometry(), QRect(W - 18, 1, 16, 14));
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);

  TestDlg suppressed({});
  suppressed.m_bNoMinimizeButton = true;
  suppressed.show();
  EXPECT_EQ(suppressed.GetDlgItem(VMDialog::kMinimizeButton), nullptr);

  DialogSettings::Set({.recordOpen = true, .returnLikeTab = false, .minimizeButtons = false});
  TestDlg switchedOff({});
  switchedOff.show();
  EXPECT_EQ(switchedOff.GetDlgItem(VMDialog::kMinimizeButton), nullptr);
}

TEST_F(VMDialogLayoutTest, DialogUnitsOfTheEightPointDialogFont) {
  // The expected pixels are x times 3/2 and y times 13/8, rounded: 147 * 13/8 = 238.875 gives 239,
  // and 14 * 13/8 = 22.75 gives 23.
  EXPECT_EQ(VMDialog::DialogUnitsToPixels(QRect(0, 0, 320, 147)), QRect(0, 0, 480, 239));
  EXPECT_EQ(VMDialog::DialogUnitsToPixels(QRect(10, 8, 40, 14)), QRect(15, 13, 60, 23));
}

} // namespace

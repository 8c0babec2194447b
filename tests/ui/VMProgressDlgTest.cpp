/*
 * Tests the modeless progress dialog, which is created with Create and torn down with
 * DestroyWindow. Its ProgressControl m_ctlProgress runs from 0 to the given maximum. Stepping past
 * that maximum starts again at 0, and ranges beyond 16 bits are kept.
 */
#include "UiTest.h"

#include "ui/ProgressControl.h"
#include "ui/VMProgressDlg.h"

#include <QPointer>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class VMProgressDlgTest : public UiTest {};

TEST_F(VMProgressDlgTest, StepsThroughItsRangeAndStartsAgainPastTheEnd) {
  // Allocated with new and never deleted here, because DestroyWindow deletes the object itself. A
  // stack object would be deleted twice.
  auto* progress = new VMProgressDlg(u"Datenbank wird komprimiert ..."_s, 3, nullptr);
  progress->Create();
  ASSERT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->size(), QSize(402, 210));
  EXPECT_EQ(progress->GetDlgItem(VMDialog::kMinimizeButton), nullptr);
  ProgressControl* bar = progress->m_ctlProgress;
  EXPECT_EQ(progress->GetDlgItem(VMProgressDlg::kProgressControl), bar);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 3);
  std::vector<int> positions;
  for (int i = 0; i < 5; ++i) {
    bar->StepIt();
    positions.push_back(bar->value());
  }
  // Range 0..3: three steps reach 3, the fourth wraps to 0 and the fifth gives 1.
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 0, 1}));
  progress->DestroyWindow();
}

TEST_F(VMProgressDlgTest, DestroyingTheWindowDeletesTheObjectOnce) {
  auto* progress = new VMProgressDlg(u"Sicherung ..."_s, 65535, nullptr);
  progress->Create();
  EXPECT_EQ(progress->m_ctlProgress->maximum(), 65535);
  // The QPointer turns null when the object is deleted, which shows DestroyWindow freed it.
  QPointer<VMProgressDlg> watch(progress);
  progress->DestroyWindow();
  EXPECT_TRUE(watch.isNull());
}

TEST_F(VMProgressDlgTest, ARangeBeyondSixteenBitsEndsAtItsEnd) {
  // A list of 40,000 entries printed twice: more steps than 16 bits hold, signed or not.
  constexpr int kSteps = 80'000;
  auto* progress = new VMProgressDlg(u"2 Listen werden gedruckt.."_s, kSteps, nullptr);
  progress->Create();
  ProgressControl* bar = progress->m_ctlProgress;
  EXPECT_EQ(bar->maximum(), kSteps);
  // The last steps of the run: each moves one on, the last ends at the end.
  bar->SetPos(kSteps - 3);
  std::vector<int> positions;
  for (int i = 0; i < 3; ++i) {
    bar->StepIt();
    positions.push_back(bar->value());
  }
  EXPECT_EQ(positions, (std::vector<int>{kSteps - 2, kSteps - 1, kSteps}));
  progress->DestroyWindow();
}

} // namespace

#include "TestDlg.h"
#include "UiTest.h"

#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"

#include <QLineEdit>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A dialog whose start, commands, posted message and field meet a library another program holds
// locked.
class LockedDlg : public TestDlg {
public:
  static constexpr int kHideAndRead = 700;
  static constexpr int kMinimizeAndRead = 701;
  static constexpr int kEndAndRead = 702;
  static constexpr int kReadMessage = WM_USER + 50;
  static constexpr int kField = 710;

  explicit LockedDlg(bool startReads = false)
      : TestDlg({kHideAndRead, kMinimizeAndRead, kEndAndRead}), m_bStartReads(startReads) {
    field = AddEdit(kField, 4);
    connect(field, &QLineEdit::textChanged, this, GuardedSlot([] { Read(); }));
  }

  static DbException Busy() { return DbException(u"database is locked"_s, SQLITE_BUSY); }

  QLineEdit* field;

protected:
  bool OnInitDialog() override {
    TestDlg::OnInitDialog();
    if (m_bStartReads) Read();
    return true;
  }
  bool OnCommand(int id) override {
    switch (id) {
      case kHideAndRead:
        ShowWindow(SW_HIDE);
        Read();
        return true;
      case kMinimizeAndRead:
        ShowWindow(SW_MINIMIZE);
        Read();
        return true;
      case kEndAndRead:
        EndDialog(IDOK);
        Read();
        return true;
      default:
        return TestDlg::OnCommand(id);
    }
  }
  bool OnUserMessage(int message, intptr_t wParam) override {
    if (message != kReadMessage) return TestDlg::OnUserMessage(message, wParam);
    Read();
    return true;
  }

private:
  static void Read() { throw Busy(); }

  bool m_bStartReads;
};

class VMDialogErrorsTest : public UiTest {
protected:
  // The one message the error guard showed since shown messages before.
  void ExpectGuardMessage(size_t before) {
    ASSERT_EQ(platform.messages().size(), before + 1);
    EXPECT_EQ(platform.messages().back().text, ErrorGuard::OperatorMessage(LockedDlg::Busy()));
  }
};

// A dialog whose start cannot read says so and ends at once, without a window left to answer.
TEST_F(VMDialogErrorsTest, ADialogWhoseStartFailsEndsAfterTheMessage) {
  LockedDlg dialog(true);
  platform.queueMessageAnswer(IDOK);
  // The strict script fails the test on any window.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ExpectGuardMessage(0);
  EXPECT_FALSE(dialog.isVisible());
  // Shown once more, it stays closed and says nothing again.
  dialog.show();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(platform.messages().size(), 1u);
}

// Work an event starts ends at the error with the guard's message; the dialog stays as the
// operator saw it, unless the work had ended it.
TEST_F(VMDialogErrorsTest, WorkThatFailsEndsThereAndTheDialogStays) {
  struct Case {
    const char* name;
    std::function<void(LockedDlg&)> act;
    bool staysOpen;
  };
  const Case cases[] = {
      {"a command that hid the dialog for a sub-dialog",
       [](LockedDlg& dialog) { dialog.Command(LockedDlg::kHideAndRead); }, true},
      {"a command that minimized it",
       [](LockedDlg& dialog) { dialog.Command(LockedDlg::kMinimizeAndRead); }, true},
      {"a command that ended it", [](LockedDlg& dialog) { dialog.Command(LockedDlg::kEndAndRead); },
       false},
      {"a posted message",
       [](LockedDlg& dialog) {
         dialog.PostMessage(LockedDlg::kReadMessage);
         RunQueuedCalls();
       },
       true},
      {"a field's change", [](LockedDlg& dialog) { dialog.field->setText(u"Kästner"_s); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockedDlg dialog;
    dialog.show();
    const size_t before = platform.messages().size();
    platform.queueMessageAnswer(IDOK);
    c.act(dialog);
    ExpectGuardMessage(before);
    EXPECT_EQ(dialog.isVisible(), c.staysOpen);
    EXPECT_FALSE(dialog.isMinimized());
  }
}

} // namespace

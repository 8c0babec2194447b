/*
 * Tests for the dialog that gives a media code to a copy found by its inventory number. The
 * fixture drops the unique index and both required triggers on MCode and InvNumber, so copies
 * without a code, a copy numbered 0 and two copies sharing number 77 can stand side by side. Each
 * test scripts the modal dialog through ScriptedDialogs: it types a number, sends a focus-out to
 * trigger the look-up, then checks the stored code and the beeps and messages the fake platform
 * recorded. The destructor empties the assign-code hook that the last test installs.
 */
#include "catalogue/VMAssignCodeDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "data/tables/Invs.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/CodeEntryDialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Texts compared with what the fake platform records; kHasCode is followed by the code the copy
// already carries.
const QString kNoSuchNumber = u"Diese Inventarnummer existiert nicht."_s;
const QString kHasCode =
    u"Das Medienexemplar mit dieser Inventarnummer trägt bereits folgenden Mediencode: "_s;

// Types text into the inventory-number field and leaves it with the Tab key.
void TypeAndLeave(VMAssignCodeDlg& dlg, const QString& text) {
  ScriptedDialogs::SetText(dlg, VMAssignCodeDlg::kInvNumberEdit, text);
  // The look-up runs when the field is left, not while typing, so a focus-out with the Tab reason
  // goes straight to the field and no real window focus is needed.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(dlg.GetDlgItem(VMAssignCodeDlg::kInvNumberEdit), &leave);
}
QString NumberField(VMAssignCodeDlg& dlg) {
  // The control is taken to be a QLineEdit; the refusal test reads it back to see that it was
  // emptied.
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMAssignCodeDlg::kInvNumberEdit))->text();
}

class AssignCodeTest : public ::testing::Test {
protected:
  // A system message box that takes the focus from the field, as a real one does.
  class FocusTakingPlatform : public FakePlatform {
  public:
    // While field is set, a focus-out is sent to it before the message is recorded, so the dialog
    // sees its field lose focus again while its own message box is up; the refusal test's "one
    // look-up per leave" check depends on this.
    int SystemMessageBox(const QString& text, unsigned style) override {
      if (field != nullptr) {
        QFocusEvent taken(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(field, &taken);
      }
      return FakePlatform::SystemMessageBox(text, style);
    }
    // Set only around the typing in the refusal test and cleared right after, so other message
    // boxes move no focus.
    QWidget* field = nullptr;
  };

  AssignCodeTest() {
    // Data taken over from older records: copies without code and numbers counted per year, so
    // that neither unique index could be made.
    for (const QString& column : {u"MCode"_s, u"InvNumber"_s}) {
      // Index and trigger names are built from the column name, for example
      // InvsTab_MCode_required_insert; without them NULL codes and duplicate numbers can be
      // stored.
      db.db().ExecuteNative(u"DROP INDEX InvsTab_"_s + column);
      db.db().ExecuteNative(u"DROP TRIGGER InvsTab_"_s + column + u"_required_insert"_s);
      db.db().ExecuteNative(u"DROP TRIGGER InvsTab_"_s + column + u"_required_update"_s);
    }
    book = db.AddTitle(u"Emil und die Detektive"_s);
    withoutCode = AddOldCopy(4711, 2020);
    // The only copy with a code: number 12 carries -000042, which the refusal case for "12" quotes
    // back.
    withCode = db.AddCopy(book, 12, u"-000042"_s);
    numberZero = AddOldCopy(0, 2020);
    firstOf77 = AddOldCopy(77, 2020);
    secondOf77 = AddOldCopy(77, 2024);
  }
  // A copy catalogued before media codes were used.
  int32_t AddOldCopy(int32_t number, int16_t year) {
    // No MCode column is given, so the code stays NULL and CodeOf reads it as an empty text.
    return db.Insert(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, Lendable, Status) "
                     u"VALUES (?, ?, ?, 1, 1)"_s,
                     {DbValue(book), DbValue(year), DbValue(number)});
  }
  // Clears the hook so later tests no longer open the assign dialog from a scan.
  ~AssignCodeTest() override { CodeEntryDialogs::InstallAssignCode({}); }
  QString CodeOf(int32_t invId) {
    // IfNull turns a missing code into an empty text, so it compares with QString values.
    return db.Text(u"SELECT IfNull(MCode, '') FROM InvsTab WHERE InvID="_s +
                   QString::number(invId));
  }
  int64_t CodesGiven() {
    // The code handed to the dialog must end up on at most one copy; the first test checks exactly
    // 1 after each case.
    return db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE MCode='-000777'"_s);
  }

  FocusTakingPlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  int32_t book = -1;
  int32_t withoutCode = -1;
  int32_t withCode = -1;
  int32_t numberZero = -1;
  int32_t firstOf77 = -1;
  int32_t secondOf77 = -1;
};

TEST_F(AssignCodeTest, ACopyWithoutCodeFoundByItsNumberGetsTheCode) {
  const struct {
    QString typed;
    int32_t* copy;
  } cases[] = {
      {u"4711"_s, &withoutCode},
      // Text that is no number is looked up as number 0.
      {u"abc"_s, &numberZero},
      // Two copies share the number (numbers counted per year): the first found gets it.
      {u"77"_s, &firstOf77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Frees the code again before each case, so one case's assignment does not count in the next.
    db.db().Execute(u"UPDATE InvsTab SET MCode=NULL WHERE MCode='-000777'"_s);
    dialogs.Expect<VMAssignCodeDlg>([&](VMAssignCodeDlg& dlg) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMAssignCodeDlg::kCodeEdit))->text(),
                u"-000777"_s);
      EXPECT_FALSE(dlg.HasControl(VMDialog::kMinimizeButton));
      TypeAndLeave(dlg, c.typed);
    });
    VMAssignCodeDlg dlg(u"-000777"_s, nullptr);
    // A number that is accepted on leaving ends the dialog by itself with IDOK; no button is
    // pressed.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(CodeOf(*c.copy), u"-000777"_s);
    EXPECT_EQ(CodesGiven(), 1);
    // The success beep is the last one recorded; earlier cases leave theirs in the list.
    EXPECT_EQ(platform.beeps().back(), MB_ICONASTERISK);
  }
  // No case showed a message box.
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(AssignCodeTest, ARefusedNumberEmptiesTheFieldAndWritesNothing) {
  const struct {
    QString typed;
    QString message;
  } cases[] = {
      {u"12"_s, kHasCode + u"-000042"_s},
      {u"999"_s, kNoSuchNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Messages collect over the cases; counting from here checks that this case added exactly one.
    const size_t before = platform.messages().size();
    // Answers the refusal message box.
    platform.queueMessageAnswer(IDOK);
    dialogs.Expect<VMAssignCodeDlg>([&](VMAssignCodeDlg& dlg) {
      platform.field = dlg.GetDlgItem(VMAssignCodeDlg::kInvNumberEdit);
      TypeAndLeave(dlg, c.typed);
      platform.field = nullptr;
      // A refused number leaves the field empty and the dialog open, so only Cancel ends it.
      EXPECT_EQ(NumberField(dlg), QString());
      EXPECT_TRUE(dlg.isVisible());
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    VMAssignCodeDlg dlg(u"-000777"_s, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(platform.messages().size(), before + 1) << "one look-up per leave";
    EXPECT_EQ(platform.messages().back().text, c.message);
  }
  // The copy that already had a code keeps it, and no copy got the new one.
  EXPECT_EQ(CodeOf(withCode), u"-000042"_s);
  EXPECT_EQ(CodesGiven(), 0);
}

TEST_F(AssignCodeTest, AStaffScanOfAnUnknownCodeGoesOnAfterTheAssignment) {
  g_bCopiesWithoutCode = true;
  CodeEntryDialogs::InstallAssignCode(&VMAssignCodeDlg::RunForCode);
  // The assign dialog's script is registered inside the prompt's script, before the code is set,
  // so it is already waiting when setting the prompt's code opens the assign dialog.
  dialogs.Expect<VMMediaCodeDlg>([this](VMMediaCodeDlg& prompt) {
    dialogs.Expect<VMAssignCodeDlg>([](VMAssignCodeDlg& dlg) { TypeAndLeave(dlg, u"4711"_s); });
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-000777"_s);
  });
  VMMediaCodeDlg prompt(u"Bitte scannen Sie den Barcode."_s, true, CodeEntryMode::Staff, nullptr);
  EXPECT_EQ(prompt.DoModal(), IDOK);
  // After the assignment the prompt ends with IDOK on the copy that just got the code.
  EXPECT_EQ(prompt.FoundID(), withoutCode);
  EXPECT_EQ(CodeOf(withoutCode), u"-000777"_s);
}

} // namespace

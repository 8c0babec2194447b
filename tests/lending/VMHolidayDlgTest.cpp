/*
 * Tests the holiday-period dialog against the demo database. For each case, a scripted callback
 * fills the name and date fields, presses the second OK and answers any expected message. The test
 * then checks whether the dialog stayed open, where the focus went and what `DoModal` returned.
 * Messages raised through the platform are checked separately from the dialog's own messages.
 * Database counts confirm that only `AddHoliday` and `EditHoliday` write, and that a refused write
 * is reported and leaves no row.
 */
#include "LendingTest.h"

#include "lending/VMHolidayDlg.h"

#include <QLineEdit>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// These texts are compared verbatim with what the dialog shows, so any change to a message's
// wording must be made here too.
const QString kHolidayNoName = u"Geben Sie eine Bezeichnung für den Ferienzeitraum ein."_s;
const QString kHolidayBadEnd = u"Geben Sie ein gültiges Enddatum für den Ferienzeitraum ein."_s;
const QString kHolidayPast =
    u"Der Ferienzeitraum liegt zumindest zum Teil bereits in der Vergangenheit !"_s;
const QString kHolidayOverlap =
    u"Der eingegebene Ferienzeitraum überschneidet sich mit einem bereits "
    u"eingetragenen Ferienzeitraum !"_s;
const QString kHolidayDateFormat = u"Bitte geben Sie ein Datum in dem Format TT.MM.JJJJ ein. Zum "
                                   u"Beispiel: 02.09.2000 oder 2.9.2000."_s;

// Today is Monday 14.9.2026; the demo's autumn holidays run from 12.10. to 24.10.2026.
class HolidayDlgTest : public LendingTest {
protected:
  // Looks up the demo's autumn period by its comment each time rather than fixing an id, and
  // narrows the 64-bit `Scalar` result to the dialog's id type.
  int32_t AutumnHolidays() {
    return static_cast<int32_t>(
        Scalar(u"SELECT HolidayID FROM HolidaysTab WHERE Comment='Herbstferien'"_s));
  }
};

} // namespace

// The "an empty name first" case also has its end before its start, yet only the name message
// appears, so the name is checked before the dates.
TEST_F(HolidayDlgTest, OkChecksTheInputInItsOrder) {
  struct Case {
    const char* what;
    bool changeAutumn; // the dialog changes the autumn holidays, else a new period
    QString name;
    QString from;
    QString until;
    QString systemMessage; // the date check's message
    QString message;       // the dialog's message, answered with answer
    // The traced outcomes: for the past message, 2 gives `IDOK` and 1 keeps the dialog open; for
    // the overlap message, 2 keeps it open and 1 gives `IDCANCEL`. The value is 0 when no message
    // is expected.
    int answer;
    // Only read when the dialog stays open; 0 otherwise.
    int focusField;            // where the focus stands when the dialog stays open
    // With `nullopt`, the callback cancels the still-open dialog, so `DoModal` is expected to
    // return `IDCANCEL` through `value_or`.
    std::optional<int> result; // none: the dialog stays open
  };
  const int kName = VMHolidayDlg::kNameEdit;
  const int kFrom = VMHolidayDlg::kFromEdit;
  const int kUntil = VMHolidayDlg::kUntilEdit;
  const std::vector<Case> cases = {
      {"one day", false, u"Studientag"_s, u"1.12.2026"_s, u"1.12.2026"_s, {}, {}, 0, 0, IDOK},
      {"starting today",
       false,
       u"Projekttage"_s,
       u"14.9.2026"_s,
       u"16.9.2026"_s,
       {},
       {},
       0,
       0,
       IDOK},
      {"starting yesterday, go on",
       false,
       u"Projekttage"_s,
       u"13.9.2026"_s,
       u"16.9.2026"_s,
       {},
       kHolidayPast,
       2,
       0,
       IDOK},
      {"starting yesterday, change",
       false,
       u"Projekttage"_s,
       u"13.9.2026"_s,
       u"16.9.2026"_s,
       {},
       kHolidayPast,
       1,
       kFrom,
       std::nullopt},
      {"starting on a stored period's last day",
       false,
       u"Projekttage"_s,
       u"24.10.2026"_s,
       u"28.10.2026"_s,
       {},
       kHolidayOverlap,
       2,
       kFrom,
       std::nullopt},
      {"enclosing a stored period, given up",
       false,
       u"Oktober"_s,
       u"1.10.2026"_s,
       u"31.10.2026"_s,
       {},
       kHolidayOverlap,
       1,
       0,
       IDCANCEL},
      {"a period changed without moving it",
       true,
       u"Herbstferien"_s,
       u"12.10.2026"_s,
       u"24.10.2026"_s,
       {},
       {},
       0,
       0,
       IDOK},
      {"an empty name first",
       false,
       u"  "_s,
       u"1.12.2026"_s,
       u"30.11.2026"_s,
       {},
       kHolidayNoName,
       1,
       kName,
       std::nullopt},
      {"the end before the start",
       false,
       u"Studientag"_s,
       u"1.12.2026"_s,
       u"30.11.2026"_s,
       {},
       kHolidayBadEnd,
       1,
       kUntil,
       std::nullopt},
      {"an unreadable first day",
       false,
       u"Studientag"_s,
       u"1.12.26"_s,
       u"2.12.2026"_s,
       kHolidayDateFormat,
       {},
       0,
       kFrom,
       std::nullopt},
      {"an empty last day",
       false,
       u"Studientag"_s,
       u"1.12.2026"_s,
       QString(),
       kHolidayDateFormat,
       {},
       0,
       kUntil,
       std::nullopt},
  };
  // Every case ends by comparing against this count, since validation alone must not add or change
  // rows.
  const int64_t periods = Scalar(u"SELECT Count(*) FROM HolidaysTab"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh dialog per case keeps one case's id or field state from reaching the next.
    VMHolidayDlg dlg(&caller);
    // Editing the autumn period with its own dates draws no overlap message, so the overlap check
    // leaves out the period being edited.
    if (c.changeAutumn) dlg.m_lHolidayID = AutumnHolidays();
    dialogs.Expect<VMHolidayDlg>([&](VMHolidayDlg& holiday) {
      ScriptedDialogs::SetText(holiday, kName, c.name);
      ScriptedDialogs::SetText(holiday, kFrom, c.from);
      ScriptedDialogs::SetText(holiday, kUntil, c.until);
      // Must be registered before the press, because the message box opens during the press.
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, c.answer);
      ScriptedDialogs::Press(holiday, VMDialog::kSecondOK);
      EXPECT_EQ(holiday.isVisible(), !c.result.has_value());
      if (holiday.isVisible()) {
        EXPECT_EQ(holiday.focusWidget(), holiday.GetDlgItem(c.focusField));
        // Closes the dialog that stayed open so that `DoModal` returns.
        ScriptedDialogs::Press(holiday, IDCANCEL);
      }
    });
    // The date-format message comes through the platform, not the scripted dialogs, so its answer
    // is queued before `DoModal` runs.
    if (!c.systemMessage.isEmpty()) platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(dlg.DoModal(), c.result.value_or(IDCANCEL));
    if (c.systemMessage.isEmpty()) {
      EXPECT_TRUE(platform.messages().empty());
    } else {
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_EQ(platform.messages()[0].text, c.systemMessage);
    }
    // Clears the recorded messages so the next case's check starts empty.
    platform.clearRecords();
    // The dialog itself writes nothing.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM HolidaysTab"_s), periods);
  }
}

// `AddHoliday` returns the new id, or -1 when cancelled. "01.12.2026" reads the same as
// "1.12.2026", so both ends store the day number 46357.
TEST_F(HolidayDlgTest, AddAndEditStoreWhatWasAccepted) {
  dialogs.Expect<VMHolidayDlg>([](VMHolidayDlg& holiday) {
    EXPECT_EQ(holiday.focusWidget(), holiday.GetDlgItem(VMHolidayDlg::kNameEdit));
    ScriptedDialogs::SetText(holiday, VMHolidayDlg::kNameEdit, u"Studientag"_s);
    ScriptedDialogs::SetText(holiday, VMHolidayDlg::kFromEdit, u"1.12.2026"_s);
    ScriptedDialogs::SetText(holiday, VMHolidayDlg::kUntilEdit, u"01.12.2026"_s);
    ScriptedDialogs::Press(holiday, VMDialog::kSecondOK);
  });
  const int32_t id = VMHolidayDlg::AddHoliday(&caller);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Text(u"SELECT Comment || ' ' || CAST(\"From\" AS INTEGER) || '-' || CAST(Until AS "
                 u"INTEGER) FROM HolidaysTab WHERE HolidayID="_s +
                 QString::number(id)),
            u"Studientag 46357-46357"_s);

  // The autumn holidays are shown as stored and made a week longer.
  dialogs.Expect<VMHolidayDlg>([](VMHolidayDlg& holiday) {
    const auto text = [&](int id) {
      return qobject_cast<QLineEdit*>(holiday.GetDlgItem(id))->text();
    };
    EXPECT_EQ(text(VMHolidayDlg::kNameEdit), u"Herbstferien"_s);
    EXPECT_EQ(text(VMHolidayDlg::kFromEdit), u"12.10.2026"_s);
    EXPECT_EQ(text(VMHolidayDlg::kUntilEdit), u"24.10.2026"_s);
    ScriptedDialogs::SetText(holiday, VMHolidayDlg::kUntilEdit, u"31.10.2026"_s);
    ScriptedDialogs::Press(holiday, VMDialog::kSecondOK);
  });
  // Moving the end from 24.10. to 31.10. stores 46326, which is 31 days before 1.12.2026's 46357.
  EXPECT_TRUE(VMHolidayDlg::EditHoliday(&caller, AutumnHolidays()));
  EXPECT_EQ(
      Scalar(u"SELECT CAST(Until AS INTEGER) FROM HolidaysTab WHERE Comment='Herbstferien'"_s),
      46326);

  dialogs.Expect<VMHolidayDlg>(
      [](VMHolidayDlg& holiday) { ScriptedDialogs::Press(holiday, IDCANCEL); });
  EXPECT_EQ(VMHolidayDlg::AddHoliday(&caller), -1);
  // The cancelled add writes nothing, so the count still includes the one period added above.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM HolidaysTab"_s), 7);
}

// A write the database refuses is shown and reported: the caller does not refill as after a
// stored period.
TEST_F(HolidayDlgTest, AFailedWriteIsReportedByAddAndEdit) {
  const struct {
    const char* name;
    QString trigger;
    // Returns true when the call reports a stored period.
    std::function<bool()> store;
  } cases[] = {
      {"add", u"INSERT"_s, [this] { return VMHolidayDlg::AddHoliday(&caller) >= 0; }},
      {"edit", u"UPDATE"_s,
       [this] { return VMHolidayDlg::EditHoliday(&caller, AutumnHolidays()); }},
  };
  for (const auto& c : cases) {
    // The trigger aborts only the statement the case uses, carrying a text that the shown error
    // must contain.
    Exec(u"CREATE TRIGGER HolidayRefused BEFORE "_s + c.trigger +
         u" ON HolidaysTab BEGIN SELECT RAISE(ABORT, 'Ferien gesperrt'); END"_s);
    dialogs.Expect<VMHolidayDlg>([](VMHolidayDlg& holiday) {
      ScriptedDialogs::SetText(holiday, VMHolidayDlg::kNameEdit, u"Studientag"_s);
      ScriptedDialogs::SetText(holiday, VMHolidayDlg::kFromEdit, u"1.12.2026"_s);
      ScriptedDialogs::SetText(holiday, VMHolidayDlg::kUntilEdit, u"1.12.2026"_s);
      ScriptedDialogs::Press(holiday, VMDialog::kSecondOK);
    });
    // Answers the error box that the refused write raises through the platform.
    platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(c.store()) << c.name;
    ASSERT_EQ(platform.messages().size(), 1u) << c.name;
    EXPECT_TRUE(platform.messages()[0].text.contains(u"Ferien gesperrt"_s)) << c.name;
    // Holds for edit as well: the refused update did not rename the autumn period.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM HolidaysTab WHERE Comment='Studientag'"_s), 0)
        << c.name;
    // Dropped before the next case so that each case's trigger refuses only its own statement.
    Exec(u"DROP TRIGGER HolidayRefused"_s);
    platform.clearRecords();
  }
}

/*
 * Checks that every lending field taking a date reads a date typed with blanks beside the
 * separators in full. Type imitates the operator: it selects the field's text and sends single key
 * clicks, so the field's length limit applies to each key. Each case pairs a field with a read
 * function. The function queues the scripted dialog answer, runs the program path that opens that
 * dialog, and returns the date the program stored or gave back. The loop types each date in two
 * separator forms and expects no message, no dialog left pending and exactly the date.
 */
#include "LendingTest.h"

#include "common/Conversions.h"
#include "lending/GroupDueDatePrompt.h"
#include "lending/LendingPrompts.h"
#include "lending/LoanPeriodFields.h"
#include "lending/UserEntryRuns.h"
#include "lending/VMHolidayDlg.h"
#include "lending/VMUserDlg.h"
#include "ui/VMInputDlg.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Typed into the field as the operator does, replacing what it showed: the field's limit stops
// the keys beyond it.
void Type(QWidget* field, const QString& text) {
  // An ASSERT here returns only from Type; the calling test carries on with a failure recorded.
  auto* edit = qobject_cast<QLineEdit*>(field);
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::OtherFocusReason);
  // Selecting everything makes the typed keys replace the field's current text instead of being
  // added to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class DateFieldsTest : public LendingTest {};

// Dates with blanks beside the separators ("16. 09. 2026", 12 characters, up to the longest
// form, "16 . 09 . 2026") are taken whole by every field of lending that takes a date. Today is
// Monday 14.9.2026: the fields that refuse a past date take Wednesday 16.9.2026, the others
// 13.4.2012.
TEST_F(DateFieldsTest, EveryDateFieldTakesADateWithBlanksWhole) {
  const OleDate past(2012, 4, 13);
  const OleDate ahead(2026, 9, 16);
  struct Case {
    const char* field;
    OleDate date;
    // Types the text into the field and gives the date the program read from it.
    std::function<std::optional<OleDate>(const QString&)> read;
  };
  const Case cases[] = {
      {"Geburtstag", past,
       [&](const QString& text) -> std::optional<OleDate> {
         // Registers the handler for the next VMUserDlg. It types the birthday, expects the
         // reprint question answered with button 1 and closes the form.
         dialogs.Expect<VMUserDlg>([&](VMUserDlg& form) {
           Type(form.GetDlgItem(VMUserDlg::kBirthdayEdit), text);
           dialogs.ExpectMessage(u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s, 1);
           ScriptedDialogs::Press(form, VMDialog::kSecondOK);
         });
         // Opens the user form for user 7. The birthday is then read back from the row that was
         // saved.
         UserEntryRuns::EditUsers(caller, {7});
         return OleDate(
             static_cast<double>(Scalar(u"SELECT Birthday FROM UsersTab WHERE UserID=7"_s)));
       }},
      {"Abgabedatum der Gruppe", ahead,
       [&](const QString& text) {
         dialogs.Expect<VMInputDlg>([&](VMInputDlg& prompt) {
           Type(prompt.GetDlgItem(VMInputDlg::kEdit), text);
           ScriptedDialogs::Press(prompt, IDOK);
         });
         return AskGroupDueDate(u"Geben Sie das Abgabedatum ein:"_s, &caller);
       }},
      {"Rückgaben seit", past,
       [&](const QString& text) -> std::optional<OleDate> {
         dialogs.Expect<VMInputDlg>([&](VMInputDlg& prompt) {
           Type(prompt.GetDlgItem(VMInputDlg::kEdit), text);
           ScriptedDialogs::Press(prompt, IDOK);
         });
         // Starts from today. AskReturnsSince overwrites since only on success; false means the
         // field refused the text.
         OleDate since = GetToday(false);
         if (!LendingPrompts::AskReturnsSince(since, &caller)) return std::nullopt;
         return since;
       }},
      {"Ferien von und bis", ahead + 77,
       [&](const QString& text) -> std::optional<OleDate> {
         dialogs.Expect<VMHolidayDlg>([&](VMHolidayDlg& holiday) {
           Type(holiday.GetDlgItem(VMHolidayDlg::kNameEdit), u"Studientag"_s);
           // The same text goes into both date fields, so a correct read gives a one-day holiday.
           Type(holiday.GetDlgItem(VMHolidayDlg::kFromEdit), text);
           Type(holiday.GetDlgItem(VMHolidayDlg::kUntilEdit), text);
           ScriptedDialogs::Press(holiday, VMDialog::kSecondOK);
         });
         // A negative ID means no holiday was added.
         const int32_t id = VMHolidayDlg::AddHoliday(&caller);
         if (id < 0) return std::nullopt;
         const QString row = u" FROM HolidaysTab WHERE HolidayID="_s + QString::number(id);
         const OleDate from(static_cast<double>(Scalar(u"SELECT \"From\""_s + row)));
         const OleDate until(static_cast<double>(Scalar(u"SELECT Until"_s + row)));
         // Removed again so that the second separator form adds its holiday on a table without it.
         Exec(u"DELETE"_s + row);
         if (!(from == until)) return std::nullopt;
         return from;
       }},
      {"Ausleihdauer bis", ahead,
       [&](const QString& text) -> std::optional<OleDate> {
         // Stand-alone fields with no dialog. Check(nullptr) validates them with no parent for a
         // message.
         QLineEdit period;
         QLineEdit due;
         LoanPeriodFields fields(period, due);
         fields.SetDefault(7);
         Type(&due, text);
         if (!fields.Check(nullptr)) return std::nullopt;
         return fields.Due();
       }},
  };
  for (const Case& c : cases) {
    // For 16.9.2026 the pieces are "16", "09" and "2026". That gives "16. 09. 2026" (12
    // characters) and "16 . 09 . 2026" (14).
    const QString day = c.date.Format(u"%d"_s);
    const QString month = c.date.Format(u"%m"_s);
    const QString year = c.date.Format(u"%Y"_s);
    // 12 characters, and the longest form the fields take.
    for (const QString& separator : {u". "_s, u" . "_s}) {
      const QString typed = day + separator + month + separator + year;
      SCOPED_TRACE(std::string(c.field) + ": " + typed.toStdString());
      // Clears what earlier runs recorded, so only this run's messages count.
      platform.clearRecords();
      const std::optional<OleDate> read = c.read(typed);
      EXPECT_TRUE(platform.messages().empty());
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, c.date);
      // Every dialog a read function expected was really opened and handled.
      EXPECT_EQ(dialogs.Pending(), 0u);
    }
  }
}

} // namespace

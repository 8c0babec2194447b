/*
 * Tests the card printing dialog on the bundled demo library, with every print job written to a
 * PDF file in a temporary folder. Each test builds a fixture that holds a fake platform, its own
 * program database, fake printers and scripted dialogs. Run registers a script that acts on the
 * modal dialog and then shuts it with IDCANCEL. Any nested window the dialog opens, such as the
 * save-file dialog, a question or a code prompt, must be queued on dialogs before the press that
 * opens it, and in the order the dialog opens them. Helpers count PrintTab rows, read user card
 * digits and the shared Misc_NextMCode counter, and read words and barcodes back from the PDF.
 * TearDown fails a test when the number of system message boxes differs from expectedNotices.
 */
#include "admin/VMCardPrintDlg.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/VMSystemAdminDlg.h"
#include "app/GuiHooks.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "common/CodeEntryState.h"
#include "common/ProgressDisplay.h"
#include "data/connection/BundledDatabases.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "platform/Platform.h"
#include "print/PrintJob.h"
#include "support/FakePlatform.h"
#include "support/PdfOutput.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScannerKeys.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The standard layouts of the demo library.
constexpr int32_t kCardPrintLabelLayout = 1;
constexpr int32_t kCardPrintAdvanceLayout = 2;
constexpr int32_t kCardPrintCatalogueLayout = 3;
// Tests queue user IDs as RecordID with layout 4, title IDs with layout 3 and copy IDs with
// layouts 1 and 2.
constexpr int32_t kCardPrintUserLayout = 4;

// Compared word for word with the question shown after printing. The 17 matches the job count that
// Choose17From23 sets.
const QString kCardPrintUsable17 =
    u"Sind alle 17 Etiketten ausgedruckt worden\nund in brauchbarem Zustand ?"_s;
// The instruction that follows the answer 2 to the question. The answer 1 here goes back to the
// question, and the answer 2 opens one code prompt after another.
const QString kCardPrintScanLabels =
    u"Bitte geben/scannen Sie jetzt nacheinander die Codes der brauchbaren Etiketten ein."_s;
const QString kCardPrintScanUsers =
    u"Bitte geben/scannen Sie jetzt nacheinander die Codes der brauchbaren Ausweise ein."_s;
// Shown when user cards switch to replacement mode. The tests confirm it with answer 1 before any
// code is entered.
const QString kCardPrintUserNotice =
    u"Beachten Sie bitte: Wenn Sie für Benutzer einen neuen Benutzerausweis ausdrucken, wird der "
    u"alte automatisch ungültig (in dem Moment, wo Sie bestätigen, daß die Ausweise in brauchbarem "
    u"Zustand ausgedruckt wurden) !"_s;

// What the dialog shows of its counting.
struct CardPrintCounts {
  // The start cell as "column,row", counted from 1. A start of column 1, row 2 on the sliders
  // shows as "2,3".
  QString start;
  // jobs is every queued job of the current choice and jobsNow the part printed in this run.
  // pagesNeeded and pagesNow are the sheets for each of these. For example, 30 labels at 24 a
  // sheet need 2 sheets.
  QString jobs;
  QString jobsNow;
  QString pagesNeeded;
  QString pagesNow;
  // The defaulted comparison checks all five strings, so one EXPECT_EQ covers the whole display.
  bool operator==(const CardPrintCounts&) const = default;
};

// gtest finds this overload by argument-dependent lookup and prints a failing CardPrintCounts as
// its five strings separated by blanks.
void PrintTo(const CardPrintCounts& c, std::ostream* os) {
  *os << c.start.toStdString() << " " << c.jobs.toStdString() << " " << c.jobsNow.toStdString()
      << " " << c.pagesNeeded.toStdString() << " " << c.pagesNow.toStdString();
}

// The card printing on the demo library, printing into PDF files (no printer is installed).
class CardPrintDlgTest : public ::testing::Test {
protected:
  // Each test fixture builds its own ProgramDatabase from the demo kind, so the rows a test queues
  // stay within that test.
  CardPrintDlgTest() : db(BundledDatabase(BundledKind::Demo)) {}
  // No system message box came but those the test expects.
  void TearDown() override { EXPECT_EQ(platform.messages().size(), expectedNotices); }

  // Runs the dialog in mode; act works in it; then "Ende" when it is still open.
  int Run(int16_t mode, const std::function<void(VMCardPrintDlg&)>& act) {
    // The script must be registered before DoModal, because it runs only once the dialog shows.
    // act is captured by reference, which holds because DoModal returns before Run does.
    dialogs.Expect<VMCardPrintDlg>([&act](VMCardPrintDlg& dialog) {
      act(dialog);
      // Without this press DoModal would not return when act leaves the dialog open. act may
      // already have closed the dialog, for example through the administration menu.
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    // The tests pass mode 0 for labels and mode 2 for user cards. The administration menu test
    // shows how each button maps to a kind.
    VMCardPrintDlg dialog(mode, nullptr);
    // Returns the button code that ended the dialog.
    return dialog.DoModal();
  }

  // The cast is not checked, so id must name a line edit of the dialog.
  static QString Field(VMCardPrintDlg& dialog, int id) {
    return static_cast<QLineEdit*>(dialog.GetDlgItem(id))->text();
  }
  // Reads the five counting fields in the order of CardPrintCounts.
  static CardPrintCounts Counts(VMCardPrintDlg& dialog) {
    return {Field(dialog, VMCardPrintDlg::kStartField),
            Field(dialog, VMCardPrintDlg::kJobCountField),
            Field(dialog, VMCardPrintDlg::kJobsNowField),
            Field(dialog, VMCardPrintDlg::kPagesNeededField),
            Field(dialog, VMCardPrintDlg::kPagesNowField)};
  }
  // The unchecked cast requires id to name a combo box.
  static QComboBox& Combo(VMCardPrintDlg& dialog, int id) {
    return *static_cast<QComboBox*>(dialog.GetDlgItem(id));
  }
  static QStringList Items(QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
      items << box.itemText(i);
    return items;
  }
  // Chooses an entry of a combo box as the operator does.
  static void Choose(VMCardPrintDlg& dialog, int id, const QString& text) {
    // Every Choose call is made from a void function, so a failed ASSERT returns from Choose at
    // once and skips the selection.
    QComboBox& box = Combo(dialog, id);
    // findText matches the exact text, so the test fails on an entry whose wording differs.
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box.setCurrentIndex(index);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
    // action. Emitting it runs the dialog's handler just as a mouse choice would.
    emit box.activated(index);
  }
  // The sliders count from 0 and the cells run row by row, 3 to a row on the standard label.
  // Column 1 and row 2 give start cell 2*3+1 = 7, shown as "2,3", so cells 0 to 6 stay empty.
  static void SetStart(VMCardPrintDlg& dialog, int column, int row) {
    static_cast<QSlider*>(dialog.GetDlgItem(VMCardPrintDlg::kColumnSlider))->setValue(column);
    static_cast<QSlider*>(dialog.GetDlgItem(VMCardPrintDlg::kRowSlider))->setValue(row);
  }
  // Reads the replacement list top to bottom, the order in which entries were added.
  static QStringList Entries(VMCardPrintDlg& dialog) {
    auto* list = static_cast<QListWidget*>(dialog.GetDlgItem(VMCardPrintDlg::kReplacementList));
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
      texts << list->item(row)->text();
    return texts;
  }

  // The queue as (record, layout) -> rows.
  std::map<std::pair<int32_t, int32_t>, int> Queue() {
    // Counts the rows for each (record, layout) pair, so a copy queued twice has the value 2.
    // Comparing maps ignores the order of the rows in the table.
    std::map<std::pair<int32_t, int32_t>, int> rows;
    Statement select(db.db(), u"SELECT RecordID, LayoutID FROM PrintTab"_s,
                     Statement::Dialect::Native);
    while (select.Step())
      ++rows[{static_cast<int32_t>(select.ColumnInt64(0)),
              static_cast<int32_t>(select.ColumnInt64(1))}];
    return rows;
  }
  // Adds exactly one queue row each call. Calling it twice with the same pair queues two jobs.
  void Queue(int32_t record, int32_t layout) {
    db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, ?)"_s,
              {DbValue(record), DbValue(layout)});
  }
  // The card digit is the last digit of a user's printed card code. UserCard uses it to build
  // codes that the dialog accepts.
  int64_t CardDigit(int32_t userId) {
    return db.Scalar(u"SELECT CardExemplar FROM UsersTab WHERE UserID="_s +
                     QString::number(userId));
  }
  // Reads the stored counter straight from the table, not from the program's in-memory config.
  int64_t StoredNextMCode() { return db.Scalar(u"SELECT Misc_NextMCode FROM ConfigTab"_s); }
  // Another workstation writes the shared counter.
  void OtherWorkstationSetsNextMCode(int32_t value) {
    // A second connection to the same file writes around the dialog's own connection and in-memory
    // config. This stands in for another workstation.
    Database other;
    other.Open(db.db().Path(), false);
    other.Execute(u"UPDATE ConfigTab SET Misc_NextMCode=?"_s, {DbValue(value)});
  }
  // A user's card code as printed: "+", the user code and the card digit.
  QString UserCard(int32_t userId, int64_t digit) {
    const int64_t code =
        db.Scalar(u"SELECT UserCode FROM UsersTab WHERE UserID="_s + QString::number(userId));
    // The user code times 10 plus the digit, padded with zeros to six places. For example, code
    // 123 with digit 4 gives "+001234".
    return u"+"_s + QString::number(code * 10 + digit).rightJustified(6, u'0');
  }

  // "&Drucken" into pdf; then the question is answered with answer.
  void PrintAndAnswer(VMCardPrintDlg& dialog, const QString& pdf, const QString& question,
                      int answer) {
    // Both the save-file dialog and the question open during the press, so they are queued first.
    dialogs.ExpectSaveFile(pdf);
    dialogs.ExpectMessage(question, answer);
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
  }
  void ExpectMediaCode(const QString& code) {
    // An empty code cancels the prompt, which the dialog takes as the end of scanning.
    dialogs.Expect<VMMediaCodeDlg>([code](VMMediaCodeDlg& prompt) {
      if (code.isEmpty())
        ScriptedDialogs::Press(prompt, IDCANCEL);
      else
        ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, code);
    });
  }
  void ExpectUserCode(const QString& code) {
    // Same rule as ExpectMediaCode: an empty code ends the scanning of user cards.
    dialogs.Expect<VMUserPromptDlg>([code](VMUserPromptDlg& prompt) {
      if (code.isEmpty())
        ScriptedDialogs::Press(prompt, IDCANCEL);
      else
        ScriptedDialogs::SetText(prompt, VMUserPromptDlg::kCodeEdit, code);
    });
  }
  // Media codes printed as text, in reading order (cell by cell).
  static QStringList PrintedCodes(const QString& pdf, const QString& pattern) {
    // Words read from the whole PDF, with the page and the position of each.
    std::vector<PdfOutput::Word> words = PdfOutput::Words(pdf);
    // The pattern is anchored at both ends, so only whole words that match are kept, for example
    // "-000001" but not a longer string that contains it.
    std::erase_if(words, [&pattern](const PdfOutput::Word& word) {
      return !QRegularExpression(u"^"_s + pattern + u"$"_s).match(word.text).hasMatch();
    });
    // Sorted by page, then by row, then from left to right. Tops within 1.0 of each other count as
    // one row, so small baseline shifts do not reorder cells.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
      if (a.page != b.page) return a.page < b.page;
      if (std::abs(a.top - b.top) > 1.0) return a.top < b.top;
      return a.left < b.left;
    });
    QStringList codes;
    for (const PdfOutput::Word& word : words)
      codes << word.text;
    return codes;
  }
  // MediaCodes(500, 3) gives "-000500", "-000501" and "-000502", the six-digit form the labels
  // print.
  static QStringList MediaCodes(int32_t first, int32_t count) {
    QStringList codes;
    for (int32_t i = 0; i < count; ++i)
      codes << u"-"_s + QString::number(first + i).rightJustified(6, u'0');
    return codes;
  }
  // Every file lies in the test's temporary folder, so PDFs from different tests do not mix.
  QString Pdf(const QString& name = u"cards.pdf"_s) const { return dir.filePath(name); }

  // Members are built in the order they are declared, so the fake platform exists before the
  // database and dialogs and is destroyed after them.
  FakePlatform platform;
  ProgramDatabase db;
  TempDir dir;
  FakePrinters printers;
  ScriptedDialogs dialogs;
  // TearDown compares this with the number of system messages. A test that expects a message box
  // raises it first.
  size_t expectedNotices = 0;
};

// --- Opening and choices -------------------------------------------------------------------------

TEST_F(CardPrintDlgTest, TheAdministrationMenuOpensLabelsAndUserCards) {
  // Registers the dialogs of the administration menu. Uninstall at the end removes them again, as
  // the final check shows.
  GuiHooks::Install();
  // Each button must open the card dialog with its own kind.
  for (const auto& [button, kind] :
       {std::pair{VMSystemAdminDlg::kLabelsButton, CardKind::Labels},
        std::pair{VMSystemAdminDlg::kUserCardsButton, CardKind::UserCards}}) {
    EXPECT_TRUE(AdminMenuDialogs::IsRegistered(button));
    // The init-capture copies the structured binding into the script.
    dialogs.Expect<VMCardPrintDlg>([kind = kind](VMCardPrintDlg& dialog) {
      EXPECT_EQ(dialog.Kind(), kind);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMSystemAdminDlg menu(nullptr);
    // The script closed the dialog with IDCANCEL, and Run on the menu passes that code on.
    EXPECT_EQ(AdminMenuDialogs::Run(button, menu), IDCANCEL);
  }
  GuiHooks::Uninstall();
  EXPECT_FALSE(AdminMenuDialogs::IsRegistered(VMSystemAdminDlg::kLabelsButton));
}

TEST_F(CardPrintDlgTest, UserCardsOfferNoLabelChoicesAndFilterByQuotedClassNames) {
  // Two users of a class whose name carries a quote, one other user; all three queued.
  db.db().Execute(u"UPDATE UsersTab SET \"Group\"='7''b' WHERE UserID IN (10, 11)"_s);
  // The first run has an empty queue. The user-card mode then hides the label and catalogue
  // choices and offers only "Alle" as a filter.
  Run(2, [&](VMCardPrintDlg& dialog) {
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kLabelsRadio)->isVisible());
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kCatalogueCardsRadio)->isVisible());
    EXPECT_TRUE(dialog.GetDlgItem(VMCardPrintDlg::kFilterCombo)->isVisible());
    // Nothing queued: "Alle" stays alone.
    EXPECT_EQ(Items(Combo(dialog, VMCardPrintDlg::kFilterCombo)), QStringList{u"Alle"_s});
    EXPECT_EQ(Items(Combo(dialog, VMCardPrintDlg::kSortCombo)),
              (QStringList{u"Klasse, Name"_s, u"Name"_s}));
  });
  // Users 10 and 11 are in class 7'b and user 1 is not, so the job count is 3 under "Alle" and 2
  // under that class.
  for (const int32_t user : {10, 11, 1})
    Queue(user, kCardPrintUserLayout);
  Run(2, [&](VMCardPrintDlg& dialog) {
    QStringList filters = Items(Combo(dialog, VMCardPrintDlg::kFilterCombo));
    EXPECT_TRUE(filters.contains(u"Alle"_s));
    // The filter entry shows the single quote as stored. Choosing it must still select the two
    // users, so the quote cannot break the filter query.
    EXPECT_TRUE(filters.contains(u"Klasse: 7'b"_s)) << filters.join(u", "_s).toStdString();
    EXPECT_TRUE(filters.contains(u"Status: Systembetreuer"_s));
    // The filters list only classes of queued users. No queued user is in class 5a.
    EXPECT_FALSE(filters.contains(u"Klasse: 5a"_s));
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"3"_s);
    Choose(dialog, VMCardPrintDlg::kFilterCombo, u"Klasse: 7'b"_s);
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"2"_s);
  });
}

TEST_F(CardPrintDlgTest, AQueueOfFortyThousandLabelsCountsEveryJob) {
  // A recursive query inserts 40000 rows for layout 1, cycling over records 1 to 498.
  db.db().Execute(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
      u"40000) INSERT INTO PrintTab (RecordID, LayoutID) SELECT i % 498 + 1, 1 FROM n"_s);
  Run(0, [&](VMCardPrintDlg& dialog) {
    // 40000 labels at 24 a sheet need 40000/24 = 1666.67, rounded up to 1667 sheets. Every job is
    // counted and printed in this one run.
    EXPECT_EQ(Counts(dialog),
              (CardPrintCounts{u"1,1"_s, u"40000"_s, u"40000"_s, u"1667"_s, u"1667"_s}));
  });
}

// A layout whose card does not fit the sheet must show jobs but no printable count, and printing
// it must only report the problem.
TEST_F(CardPrintDlgTest, ALayoutWithoutRoomForACardCountsNothingAndRefusesToPrint) {
  // Cards wider than the sheet, sorted before the standard label.
  const int32_t huge =
      db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (0, 'Plakat', 0)"_s, {});
  db.db().Execute(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
                  u"FontSize, Flags) VALUES (?, 0, 210, 297, 0, 0, '', '', 0, 0), (?, 1, 0, 0, 0, "
                  u"0, '', '', 0, 0), (?, 2, 300, 300, 0, 0, '', '', 0, 0), (?, 3, 1, 0, 0, 0, '', "
                  u"'', 0, 0)"_s,
                  {DbValue(huge), DbValue(huge), DbValue(huge), DbValue(huge)});
  // Five copies queued for the oversized layout.
  for (int32_t copy = 1; copy <= 5; ++copy)
    Queue(copy, huge);
  const auto before = Queue();
  Run(0, [&](VMCardPrintDlg& dialog) {
    // The oversized layout sorts before the standard label, so it is selected when the dialog
    // opens.
    EXPECT_EQ(Combo(dialog, VMCardPrintDlg::kLayoutCombo).currentText(), u"Plakat"_s);
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"5"_s, u"0"_s, u"0"_s, u"0"_s}));
    // The fake platform answers the next system message box with OK.
    platform.queueMessageAnswer(IDOK);
    expectedNotices = 1;
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"Die Karten dieses Layouts passen nicht auf das Blatt. "
                                         u"Ändern Sie das Layout im Dialog 'Drucklayouts'."_s);
  // Refusing to print leaves every queue row in place.
  EXPECT_EQ(Queue(), before);
}

TEST_F(CardPrintDlgTest, StartPositionSpinsAndWholeSheetsFollowTheCount) {
  for (int32_t copy = 1; copy <= 30; ++copy)
    Queue(copy, kCardPrintLabelLayout);
  Run(0, [&](VMCardPrintDlg& dialog) {
    // 3 x 8 labels a sheet.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"30"_s, u"30"_s, u"2"_s, u"2"_s}));
    SetStart(dialog, 1, 2);
    EXPECT_EQ(dialog.Count().StartCell(), 7);
    // With 7 empty cells the labels fill cells 7 to 36, which still fits in the 48 cells of 2
    // sheets.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"2,3"_s, u"30"_s, u"30"_s, u"2"_s, u"2"_s}));
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kNoRemainderCheck);
    // Whole sheets only: the first sheet holds 24 - 7 = 17 labels, so 17 labels print now on 1
    // sheet.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"2,3"_s, u"30"_s, u"17"_s, u"2"_s, u"1"_s}));
    // One more whole sheet would need 17 + 24 = 41 jobs, but only 30 are queued, so the count
    // stays at 17.
    dialog.OnJobsSpin(-1); // up: one more sheet does not fit the jobs
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobsNowField), u"17"_s);
    // Another sort starts at the top left cell again.
    Choose(dialog, VMCardPrintDlg::kSortCombo, u"Signatur"_s);
    // Changing the sort also clears the whole-sheet check, so all 30 jobs count again.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"30"_s, u"30"_s, u"2"_s, u"2"_s}));
    EXPECT_FALSE(
        static_cast<QCheckBox*>(dialog.GetDlgItem(VMCardPrintDlg::kNoRemainderCheck))->isChecked());
  });
  // Neither the start change nor the refused spin beeps.
  EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 0);
}

TEST_F(CardPrintDlgTest, WholeSheetsOfFiveJobsBeepAndUncheck) {
  for (int32_t copy = 1; copy <= 5; ++copy)
    Queue(copy, kCardPrintLabelLayout);
  Run(0, [&](VMCardPrintDlg& dialog) {
    // Five jobs do not fill one sheet of 24, so checking whole sheets is refused.
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kNoRemainderCheck);
    EXPECT_FALSE(
        static_cast<QCheckBox*>(dialog.GetDlgItem(VMCardPrintDlg::kNoRemainderCheck))->isChecked());
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobsNowField), u"5"_s);
  });
  // The refused check gives exactly one exclamation beep.
  EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 1);
}

// --- Pending labels ------------------------------------------------------------------------------

class CardPrintPendingTest : public CardPrintDlgTest {
protected:
  // Copies 1 .. 29 queued for the standard label in reverse order, copy 1 twice: 30 rows.
  void SetUp() override {
    // Queued in reverse so that the table order differs from the inventory order the tests sort
    // by.
    for (int32_t copy = 29; copy >= 1; --copy)
      Queue(copy, kCardPrintLabelLayout);
    // A second job for copy 1, which gives 30 rows for layout 1 in all.
    Queue(1, kCardPrintLabelLayout);
    // A job of another layout, which the label counts leave out and no test removes.
    Queue(2, kCardPrintAdvanceLayout);
  }
  // The dialog set to the first 17 jobs by inventory number from cell 2,3.
  static void Choose17From23(VMCardPrintDlg& dialog) {
    // Sorting first matters, because a new sort resets the start cell.
    Choose(dialog, VMCardPrintDlg::kSortCombo, u"Inventar-Nr."_s);
    SetStart(dialog, 1, 2);
    // Each OnJobsSpin(1) lowers the jobs printed now by one: 30 - 13 = 17.
    for (int i = 0; i < 13; ++i)
      dialog.OnJobsSpin(1);
    // The asserted counts are the starting point of every test that prints these 17 labels.
    ASSERT_EQ(Counts(dialog), (CardPrintCounts{u"2,3"_s, u"30"_s, u"17"_s, u"2"_s, u"1"_s}));
  }
};

TEST_F(CardPrintPendingTest, YesTakesTheSeventeenPrintedLabelsOffTheQueue) {
  // In inventory order the first 17 jobs are copy 1 twice and copies 2 to 16 (2 + 15 = 17).
  // Erasing the key removes both jobs of copy 1.
  auto expected = Queue();
  // In inventory order copy 1 (twice) and copies 2 .. 16.
  expected.erase({1, kCardPrintLabelLayout});
  for (int32_t copy = 2; copy <= 16; ++copy)
    expected.erase({copy, kCardPrintLabelLayout});
  Run(0, [&](VMCardPrintDlg& dialog) {
    Choose17From23(dialog);
    // Answer 3 is "yes, all usable", which takes the printed jobs off the queue.
    PrintAndAnswer(dialog, Pdf(), kCardPrintUsable17, 3);
    // 30 - 17 = 13 jobs stay. The start resets to the first cell, and 13 labels need 1 sheet.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"13"_s, u"13"_s, u"1"_s, u"1"_s}));
  });
  // Copies 17 to 29 and the job of layout 2 remain.
  EXPECT_EQ(Queue(), expected);

  // The labels in inventory order, the first seven cells empty, their barcodes readable.
  QStringList codes = MediaCodes(1, 16);
  // Copy 1 was queued twice and prints twice, first in line.
  codes.prepend(u"-000001"_s);
  EXPECT_EQ(PrintedCodes(Pdf(), u"-\\d{6}"_s), codes);
  int pages = 0;
  // The page count comes back through the pointer.
  const std::vector<PdfOutput::Word> words = PdfOutput::Words(Pdf(), &pages);
  EXPECT_EQ(pages, 1);
  // 36 mm rows below a 4.4 mm margin, 70 mm columns.
  for (const PdfOutput::Word& word : words) {
    // Cells 0 to 5 fill the first two rows, so no text starts above the third row.
    EXPECT_GE(word.top, 4.4 + 2 * 36.0) << word.text.toStdString();
    // In the third row cell 6 is empty, so text there starts in the second column or further
    // right.
    if (word.top < 4.4 + 3 * 36.0) {
      EXPECT_GE(word.left, 70.0) << word.text.toStdString();
    }
  }
  // zbarimg reports each symbol's data once.
  QStringList barcodes = PdfOutput::Barcodes(Pdf(), 1);
  barcodes.sort();
  // Copy 1's two labels carry the same code, which zbarimg reports only once.
  codes.removeDuplicates();
  EXPECT_EQ(barcodes, codes);
}

TEST_F(CardPrintPendingTest, NoneUsableChangesNothingAndTheNextRunPrintsTheSameLabels) {
  const auto before = Queue();
  Run(0, [&](VMCardPrintDlg& dialog) {
    Choose17From23(dialog);
    // Answer 1 says none is usable, so the queue stays as it was after each print.
    PrintAndAnswer(dialog, Pdf(u"first.pdf"_s), kCardPrintUsable17, 1);
    EXPECT_EQ(Queue(), before);
    // The jobs are chosen again because printing resets the dialog's start and count.
    Choose17From23(dialog);
    PrintAndAnswer(dialog, Pdf(u"second.pdf"_s), kCardPrintUsable17, 1);
  });
  EXPECT_EQ(Queue(), before);
  // With the queue unchanged, the same choice prints the same labels in the same order.
  EXPECT_EQ(PrintedCodes(Pdf(u"first.pdf"_s), u"-\\d{6}"_s),
            PrintedCodes(Pdf(u"second.pdf"_s), u"-\\d{6}"_s));
}

TEST_F(CardPrintPendingTest, AfterAPrinterFailureTheQuestionStillComes) {
  const auto before = Queue();
  Run(0, [&](VMCardPrintDlg& dialog) {
    Choose17From23(dialog);
    // A file in a folder that does not exist cannot be written.
    platform.queueMessageAnswer(IDOK);
    expectedNotices = 1;
    // The folder "fehlt" is never created, so the PDF cannot be written.
    PrintAndAnswer(dialog, dir.filePath(u"fehlt/cards.pdf"_s), kCardPrintUsable17, 1);
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"Fehler beim Drucken"_s);
  EXPECT_EQ(Queue(), before);
}

TEST_F(CardPrintPendingTest, ScanningTakesOffOnlyLabelsThisRunPrinted) {
  // Only copy 3 and one of copy 1's two jobs are confirmed by scanning.
  auto expected = Queue();
  expected.erase({3, kCardPrintLabelLayout});
  --expected[{1, kCardPrintLabelLayout}];
  Run(0, [&](VMCardPrintDlg& dialog) {
    Choose17From23(dialog);
    dialogs.ExpectSaveFile(Pdf());
    // "Abbruch" at the instruction returns to the question.
    dialogs.ExpectMessage(kCardPrintUsable17, 2);
    // Answer 1 at the instruction goes back to the question, which is then asked again.
    dialogs.ExpectMessage(kCardPrintScanLabels, 1);
    dialogs.ExpectMessage(kCardPrintUsable17, 2);
    dialogs.ExpectMessage(kCardPrintScanLabels, 2);
    // Copy 3 was printed in this run, so its code is accepted.
    ExpectMediaCode(u"-000003"_s);
    ExpectMediaCode(u"-000020"_s); // queued, but not printed in this run: beeps
    ExpectMediaCode(u"-000003"_s); // printed once, confirmed already: beeps
    // Copy 1 printed twice, so one scan takes off only one of its two jobs.
    ExpectMediaCode(u"-000001"_s);
    // The cancelled prompt ends scanning.
    ExpectMediaCode(QString());
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
    // 30 - 2 confirmed labels = 28 jobs left.
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"28"_s);
  });
  EXPECT_EQ(Queue(), expected);
  EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 2);
}

// --- Labels in advance ---------------------------------------------------------------------------

class CardPrintInAdvanceTest : public CardPrintDlgTest {
protected:
  void SetUp() override {
    // Labels in advance carry new codes taken from Misc_NextMCode, which starts at 500 here.
    db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(int16_t{1}));
    db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{500}));
  }
};

TEST_F(CardPrintInAdvanceTest, TheLabelsCarryNewCodesThatCountOnlyWhenUsable) {
  Run(0, [&](VMCardPrintDlg& dialog) {
    // In advance mode only the advance layout is offered.
    EXPECT_EQ(Items(Combo(dialog, VMCardPrintDlg::kLayoutCombo)),
              QStringList{u"Standard-Etikett im Voraus"_s});
    EXPECT_EQ(dialog.GetDlgItem(VMCardPrintDlg::kPendingRadio)->property("text").toString(),
              u"Etiketten im voraus"_s);
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kSortCombo)->isVisible());
    // Ten sheets of jobs, one printed now.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"240"_s, u"24"_s, u"10"_s, u"1"_s}));
    PrintAndAnswer(dialog, Pdf(),
                   u"Sind alle 24 Etiketten ausgedruckt worden\nund in brauchbarem Zustand ?"_s, 3);
  });
  // Yes moves the counter past the 24 codes used: 500 + 24 = 524, both in the table and in the
  // in-memory config.
  EXPECT_EQ(StoredNextMCode(), 524);
  EXPECT_EQ(g_pConfigSet->m_Misc_NextMCode, 524);
  QStringList barcodes = PdfOutput::Barcodes(Pdf(), 1);
  barcodes.sort();
  // Each label carries its own code, from -000500 to -000523.
  EXPECT_EQ(barcodes, MediaCodes(500, 24));
  EXPECT_EQ(PrintedCodes(Pdf(), u"-\\d{6}"_s), MediaCodes(500, 24));
}

TEST_F(CardPrintInAdvanceTest, TheAnswersDecideWhetherTheCodesAreUsed) {
  const QString question =
      u"Sind alle 24 Etiketten ausgedruckt worden\nund in brauchbarem Zustand ?"_s;
  const QString destroy =
      u"Möchten Sie alle gerade gedruckten Etiketten vernichten (und noch ein Mal ausdrucken) "
      u"oder verwenden und nur die unbrauchbaren vernichten? (Wählen Sie 'verwenden' wenn nur "
      u"wenige Etiketten unbrauchbar sind!)"_s;
  // answer is the button of the question (1 none, 2 not all, 3 yes). The moved fields are values
  // another workstation writes to the counter, and counter is the stored value the case expects
  // afterwards.
  struct Case {
    const char* name;
    int answer;
    int destroyAnswer; // 0: not asked
    int32_t movedBeforeRun;
    int32_t movedBeforeAnswer;
    QString firstLabel;
    int64_t counter;
  };
  // Using the labels after "not all" counts all 24 codes. Answering "none" or destroying all keeps
  // 500. A counter moved to 530 during the question stays at 530, not 524. A counter moved before
  // printing makes the labels start at 530 and ends at 530 + 24 = 554.
  for (const Case& c : {Case{"verwenden", 2, 1, 0, 0, u"-000500"_s, 524},
                        Case{"gar keine", 1, 0, 0, 0, u"-000500"_s, 500},
                        Case{"alle vernichten", 2, 2, 0, 0, u"-000500"_s, 500},
                        Case{"moved before Ja", 3, 0, 0, 530, u"-000500"_s, 530},
                        Case{"moved before the run", 3, 0, 530, 0, u"-000530"_s, 554}}) {
    SCOPED_TRACE(c.name);
    // Each case starts at 500 again, because an earlier case may have moved the counter.
    db.db().Execute(u"UPDATE ConfigTab SET Misc_NextMCode=500"_s);
    const QString pdf = Pdf(QString::fromLatin1(c.name) + u".pdf"_s);
    Run(0, [&](VMCardPrintDlg& dialog) {
      if (c.movedBeforeRun > 0) OtherWorkstationSetsNextMCode(c.movedBeforeRun);
      dialogs.ExpectSaveFile(pdf);
      // A custom script instead of ExpectMessage lets the other workstation write while the
      // question is still open.
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
        EXPECT_EQ(box.DescriptiveText(), question);
        if (c.movedBeforeAnswer > 0) OtherWorkstationSetsNextMCode(c.movedBeforeAnswer);
        // Buttons are numbered from kButton1, so answer 3 presses kButton1 + 2.
        ScriptedDialogs::Press(box, VMMessageDlg::kButton1 + c.answer - 1);
      });
      if (c.destroyAnswer > 0) dialogs.ExpectMessage(destroy, c.destroyAnswer);
      ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
    });
    EXPECT_EQ(StoredNextMCode(), c.counter);
    // value(0) gives an empty string when no code was printed, which then fails the comparison.
    EXPECT_EQ(PrintedCodes(pdf, u"-\\d{6}"_s).value(0), c.firstLabel);
  }
}

TEST_F(CardPrintInAdvanceTest, AFailedCounterWriteIsShownAndTheCodesStayUnused) {
  // The trigger aborts every update of ConfigTab with the text 'gesperrt', so writing the counter
  // fails.
  db.db().Execute(u"CREATE TRIGGER ConfigLocked BEFORE UPDATE ON ConfigTab BEGIN SELECT "
                  u"RAISE(ABORT, 'gesperrt'); END"_s);
  Run(0, [&](VMCardPrintDlg& dialog) {
    platform.queueMessageAnswer(IDOK);
    expectedNotices = 1;
    PrintAndAnswer(dialog, Pdf(),
                   u"Sind alle 24 Etiketten ausgedruckt worden\nund in brauchbarem Zustand ?"_s, 3);
    // The next run prints the same codes again.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"240"_s, u"24"_s, u"10"_s, u"1"_s}));
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  // The error message passes on the database's text.
  EXPECT_TRUE(platform.messages()[0].text.contains(u"gesperrt"_s))
      << platform.messages()[0].text.toStdString();
  EXPECT_EQ(StoredNextMCode(), 500);
  // The in-memory config is not moved either when the stored write fails.
  EXPECT_EQ(g_pConfigSet->m_Misc_NextMCode, 500);
}

// --- Replacements --------------------------------------------------------------------------------

class CardPrintReplacementTest : public CardPrintDlgTest {
protected:
  // Replacement mode of user cards with the users entered by their card codes.
  void EnterUsers(VMCardPrintDlg& dialog, const std::vector<int32_t>& users) {
    // Switching to replacement mode shows the notice, which is confirmed with 1.
    dialogs.ExpectMessage(kCardPrintUserNotice, 1);
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kReplacementRadio);
    // The filter applies to the queue only, so it is hidden in replacement mode.
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kFilterCombo)->isVisible());
    for (const int32_t user : users)
      ScriptedDialogs::SetText(dialog, VMCardPrintDlg::kInputEdit, UserCard(user, CardDigit(user)));
    // Each accepted code empties the field for the next one.
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kInputEdit), QString());
  }
  // Builds the exact question for user cards. For example, Question(3) asks about 3 Ausweise.
  static QString Question(int count) {
    return u"Sind alle "_s + QString::number(count) +
           u" Ausweise ausgedruckt worden\nund in brauchbarem Zustand ?"_s;
  }
};

TEST_F(CardPrintReplacementTest, ACardWithDigitNinePrintsDigitZeroAndYesMakesItValid) {
  // With digit 9 the next card wraps round to digit 0.
  db.db().Execute(u"UPDATE UsersTab SET CardExemplar=9 WHERE UserID=5"_s);
  // The two progress windows: one step per job, then one per script entry.
  QStringList progress;
  ProgressDisplay::Hooks hooks;
  // Records every progress window as its text and its step count, so both windows can be compared
  // at the end.
  hooks.open = [&progress](const QString& text, int steps) {
    progress << text + u" / "_s + QString::number(steps);
  };
  hooks.step = [] {};
  hooks.close = [] {};
  // The hooks stay installed until the empty set replaces them after Run.
  ProgressDisplay::InstallHooks(hooks);
  Run(2, [&](VMCardPrintDlg& dialog) {
    EnterUsers(dialog, {5});
    EXPECT_EQ(Entries(dialog), QStringList{u"Schulz, Martin"_s});
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"1"_s);
    // Answer 3 marks the card usable, which empties the list and the job count.
    PrintAndAnswer(dialog, Pdf(), Question(1), 3);
    EXPECT_TRUE(Entries(dialog).isEmpty());
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"0"_s);
  });
  ProgressDisplay::InstallHooks({});
  EXPECT_EQ(progress, (QStringList{u"Druckaufträge für 1 Ausweise werden erstellt.. / 1"_s,
                                   u"1 Ausweise werden gedruckt.. / 3"_s}));
  // The stored digit is now 0, the digit the new card carries.
  EXPECT_EQ(CardDigit(5), 0);
  // The global replacement flag is reset once printing is over.
  EXPECT_FALSE(g_ReplacementCardPrinting);
  EXPECT_EQ(PdfOutput::Barcodes(Pdf(), 1), QStringList{UserCard(5, 0)});
  // The save dialog proposed this file name for the replacement cards.
  EXPECT_EQ(dialogs.ProposedFileNames(), QStringList{u"Ersatz-Ausweise.pdf"_s});
}

TEST_F(CardPrintReplacementTest, ScanningTwoOfThreeRaisesTwoDigitsAndKeepsTheThirdListed) {
  Run(2, [&](VMCardPrintDlg& dialog) {
    EnterUsers(dialog, {3, 4, 5});
    dialogs.ExpectSaveFile(Pdf());
    // Answer 2 leads to scanning each usable card separately.
    dialogs.ExpectMessage(Question(3), 2);
    dialogs.ExpectMessage(kCardPrintScanUsers, 2);
    // The new cards carry the next digit.
    ExpectUserCode(UserCard(3, 1));
    ExpectUserCode(UserCard(5, 1));
    ExpectUserCode(QString());
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
    // The unscanned user stays listed for a later print.
    EXPECT_EQ(Entries(dialog), QStringList{u"Lehmann, Claudia"_s});
  });
  EXPECT_EQ(CardDigit(3), 1);
  // Only scanned cards raise a digit, so the third user keeps digit 0.
  EXPECT_EQ(CardDigit(4), 0);
  EXPECT_EQ(CardDigit(5), 1);
}

TEST_F(CardPrintReplacementTest, AUserEnteredTwiceGetsTheDigitBothCardsCarry) {
  Run(2, [&](VMCardPrintDlg& dialog) {
    // The same user may be listed twice, and each entry prints a card.
    EnterUsers(dialog, {5, 5});
    EXPECT_EQ(Entries(dialog), (QStringList{u"Schulz, Martin"_s, u"Schulz, Martin"_s}));
    PrintAndAnswer(dialog, Pdf(), Question(2), 3);
    EXPECT_TRUE(Entries(dialog).isEmpty());
  });
  // Both cards carry digit 1, and confirming them raises the digit once, not twice.
  EXPECT_EQ(CardDigit(5), 1);
  // Both cards carry the digit (zbarimg names a code once).
  EXPECT_EQ(PdfOutput::Barcodes(Pdf(), 1), QStringList{UserCard(5, 1)});
}

TEST_F(CardPrintReplacementTest, YesConfirmsOnlyTheEntriesPrinted) {
  Run(2, [&](VMCardPrintDlg& dialog) {
    EnterUsers(dialog, {3, 4, 5});
    // One spin lowers the cards printed now from 3 to 2, taken from the top of the list.
    dialog.OnJobsSpin(1);
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobsNowField), u"2"_s);
    PrintAndAnswer(dialog, Pdf(), Question(2), 3);
    // Yes confirms only the two printed entries, and the third stays listed.
    EXPECT_EQ(Entries(dialog), QStringList{u"Schulz, Martin"_s});
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"1"_s);
  });
  EXPECT_EQ(CardDigit(3), 1);
  EXPECT_EQ(CardDigit(4), 1);
  // The unprinted user keeps digit 0.
  EXPECT_EQ(CardDigit(5), 0);
  QStringList barcodes = PdfOutput::Barcodes(Pdf(), 1);
  barcodes.sort();
  EXPECT_EQ(barcodes, (QStringList{UserCard(3, 1), UserCard(4, 1)}));
}

// Codes scanned one after the other, each with its Enter, as one batch: the field takes each code
// as it is complete, and no Enter presses "Drucken" (which would open the PDF file's dialog). Every
// kind of complete code counts: card codes, names ended by their blank, own media codes and
// foreign ones of the stored length.
TEST_F(CardPrintReplacementTest, ScannedCodesAreListedAndTheirEntersPrintNothing) {
  // Enables foreign codes. Copies 20 and 21 get codes such as 'AB20X', which have the stored
  // length of foreign codes.
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  db.db().Execute(u"UPDATE InvsTab SET MCode='AB' || InvID || 'X' WHERE InvID IN (20, 21)"_s);
  ScannerKeys keys;
  // Two card codes, each ended by a carriage return as a scanner sends it.
  const QString users = UserCard(3, CardDigit(3)) + u"\r"_s + UserCard(4, CardDigit(4)) + u"\r"_s;
  // Each case is a mode, the keys scanned and the notice expected when switching to replacement.
  // An empty notice means none.
  const struct {
    int16_t mode;
    QString scans;
    QString notice;
  } cases[] = {
      {2, users, kCardPrintUserNotice},
      {2, u"Lehmann \rKrüger \r"_s, kCardPrintUserNotice},
      {0, u"-000005\r-000001\r"_s, QString()},
      {0, u"AB20X\rAB21X\r"_s, QString()},
  };
  for (const auto& c : cases) {
    // The trace shows each carriage return as a blank.
    SCOPED_TRACE(QString(c.scans).replace(u'\r', u' ').toStdString());
    Run(c.mode, [&](VMCardPrintDlg& dialog) {
      if (!c.notice.isEmpty()) dialogs.ExpectMessage(c.notice, 1);
      ScriptedDialogs::Press(dialog, VMCardPrintDlg::kReplacementRadio);
      // The keys go to the event queue as a scanner would send them.
      keys.Post(c.scans);
      // Delivers the posted keys at once, before the checks.
      QCoreApplication::sendPostedEvents();
      // Each scanned code becomes one entry, whatever its kind.
      EXPECT_EQ(Entries(dialog).size(), 2);
      EXPECT_EQ(Field(dialog, VMCardPrintDlg::kInputEdit), QString());
      // The dialog is still open, so no Enter reached the print button.
      EXPECT_TRUE(dialog.isVisible());
    });
  }
  // Every code was accepted without a beep.
  EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 0);
}

TEST_F(CardPrintReplacementTest, ReplacementLabelsListTheCopiesAndRemovingThemCountsNothing) {
  Run(0, [&](VMCardPrintDlg& dialog) {
    // Replacement labels have no sort choice, since the list keeps the scan order.
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kReplacementRadio);
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kSortCombo)->isVisible());
    // Copy 5 is entered twice and both entries stay.
    for (const QString& code : {u"-000005"_s, u"-000001"_s, u"-000005"_s})
      ScriptedDialogs::SetText(dialog, VMCardPrintDlg::kInputEdit, code);
    // Year/number and title; the same copy may be entered twice.
    const QStringList entries = Entries(dialog);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].startsWith(u"2012/1  '"_s)) << entries[0].toStdString();
    EXPECT_EQ(entries[1], entries[2]);
    EXPECT_TRUE(entries[1].startsWith(u"2012/5  '"_s)) << entries[1].toStdString();
    // 3 labels fit on 1 sheet.
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"3"_s, u"3"_s, u"1"_s, u"1"_s}));
    auto* list = static_cast<QListWidget*>(dialog.GetDlgItem(VMCardPrintDlg::kReplacementList));
    list->selectAll();
    // Removing every selected entry leaves zero jobs and zero sheets.
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kRemoveButton);
    EXPECT_TRUE(Entries(dialog).isEmpty());
    EXPECT_EQ(Counts(dialog), (CardPrintCounts{u"1,1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // Nothing to print: a beep, no question.
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
  });
  // The only beep comes from pressing print with nothing to print.
  EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 1);
}

// --- Catalogue cards -----------------------------------------------------------------------------

TEST_F(CardPrintDlgTest, ACatalogueCardListsItsFirstCopiesByShelfMark) {
  // A list of five lines; a title with eight copies whose shelf marks run against their numbers.
  db.db().Execute(u"UPDATE ElementsTab SET Y2=5 WHERE LayoutID=3 AND FieldID=7"_s);
  // A new title with eight copies numbered 9001 to 9008 and codes -090001 to -090008.
  const int32_t title = db.AddTitle(u"Achtbändig"_s);
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t copy = db.AddCopy(title, 9000 + i, u"-09000"_s + QString::number(i));
    // Shelf marks run against the numbers: copy 1 gets Mark8 and copy 8 gets Mark1.
    db.db().Execute(u"UPDATE InvsTab SET Mark=? WHERE InvID=?"_s,
                    {DbValue(u"Mark"_s + QString::number(9 - i)), DbValue(copy)});
  }
  Queue(title, kCardPrintCatalogueLayout);
  // Without a catalogue-card count the kind choice stays hidden.
  db.db().Execute(u"UPDATE ElementsTab SET X1=0 WHERE LayoutID=3 AND FieldID=3"_s);
  // With FieldID 3 of layout 3 set to X1=0, the catalogue-card choice is hidden.
  Run(0, [&](VMCardPrintDlg& dialog) {
    EXPECT_FALSE(dialog.GetDlgItem(VMCardPrintDlg::kCatalogueCardsRadio)->isVisible());
  });
  // X1=1 shows the choice again.
  db.db().Execute(u"UPDATE ElementsTab SET X1=1 WHERE LayoutID=3 AND FieldID=3"_s);
  Run(0, [&](VMCardPrintDlg& dialog) {
    ASSERT_TRUE(dialog.GetDlgItem(VMCardPrintDlg::kCatalogueCardsRadio)->isVisible());
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kCatalogueCardsRadio);
    // Picking catalogue cards switches the kind and selects the standard catalogue layout.
    EXPECT_EQ(dialog.Kind(), CardKind::CatalogueCards);
    EXPECT_EQ(Combo(dialog, VMCardPrintDlg::kLayoutCombo).currentText(), u"Standard-Karteikarte"_s);
    EXPECT_EQ(Field(dialog, VMCardPrintDlg::kJobCountField), u"1"_s);
    // Yes takes the title's job off the queue.
    PrintAndAnswer(dialog, Pdf(),
                   u"Sind alle 1 Karteikarten ausgedruckt worden\nund in brauchbarem Zustand ?"_s,
                   3);
  });
  // A replacement card, scanned as usable by the code of another copy of its title.
  Run(0, [&](VMCardPrintDlg& dialog) {
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kCatalogueCardsRadio);
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kReplacementRadio);
    // The code of copy 1 names its title, which is listed once with its name in quotes.
    ScriptedDialogs::SetText(dialog, VMCardPrintDlg::kInputEdit, u"-090001"_s);
    EXPECT_EQ(Entries(dialog), QStringList{u"'Achtbändig'"_s});
    dialogs.ExpectSaveFile(Pdf(u"replacement.pdf"_s));
    dialogs.ExpectMessage(
        u"Sind alle 1 Karteikarten ausgedruckt worden\nund in brauchbarem Zustand ?"_s, 2);
    dialogs.ExpectMessage(u"Bitte geben/scannen Sie jetzt nacheinander für jede brauchbare "
                          u"Karteikarte den Code eines Medienexemplars des Titels ein."_s,
                          2);
    // Another copy of the same title confirms the card.
    ExpectMediaCode(u"-090007"_s);
    ExpectMediaCode(QString());
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kPrintButton);
    EXPECT_TRUE(Entries(dialog).isEmpty());
  });
  // Reads only the first run's PDF.
  const QString text = PdfOutput::Lines(Pdf()).join(u'\n');
  EXPECT_TRUE(text.contains(u"Inv.-Nr."_s)) << text.toStdString();
  for (int mark = 1; mark <= 8; ++mark)
    EXPECT_EQ(text.contains(u"Mark"_s + QString::number(mark)), mark <= 4) << mark;
  // The first run's yes emptied the queue. The replacement run adds no jobs.
  EXPECT_TRUE(Queue().empty());
}

TEST_F(CardPrintDlgTest, ACardListOfNoLinesLeavesTheFollowingCardsTheirOwn) {
  // Y2=0 gives the catalogue card a list of no lines.
  db.db().Execute(u"UPDATE ElementsTab SET Y2=0 WHERE LayoutID=3 AND FieldID=7"_s);
  const QStringList titles{u"Erstling"_s, u"Zweitling"_s, u"Drittling"_s};
  // Three titles, each with its own catalogue job.
  for (const QString& title : titles)
    Queue(db.AddTitle(title), kCardPrintCatalogueLayout);
  Run(0, [&](VMCardPrintDlg& dialog) {
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kCatalogueCardsRadio);
    PrintAndAnswer(dialog, Pdf(),
                   u"Sind alle 3 Karteikarten ausgedruckt worden\nund in brauchbarem Zustand ?"_s,
                   3);
  });
  const QString text = PdfOutput::Lines(Pdf()).join(u'\n');
  // Every title is printed, so a card with no list lines still leaves each following card its own
  // title.
  for (const QString& title : titles)
    EXPECT_TRUE(text.contains(title)) << title.toStdString() << "\n" << text.toStdString();
  // Yes removes all three jobs.
  EXPECT_TRUE(Queue().empty());
}

// --- Pictures for review -------------------------------------------------------------------------

TEST_F(CardPrintDlgTest, Screenshots) {
  // The folder the pictures are saved to.
  const QString folder = ScreenshotFolder();
  const auto save = [&folder](VMCardPrintDlg& dialog, const QString& name) {
    // Processes pending events so layout and painting are finished before the grab.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().toImage().save(QDir(folder).filePath(name))) << qPrintable(name);
  };
  // 30 labels and three user cards give both modes something to show.
  for (int32_t copy = 1; copy <= 30; ++copy)
    Queue(copy, kCardPrintLabelLayout);
  for (const int32_t user : {3, 4, 5})
    Queue(user, kCardPrintUserLayout);
  Run(0, [&](VMCardPrintDlg& dialog) {
    // Activating the window makes focusWidget give the dialog's real focus.
    dialog.activateWindow();
    SetStart(dialog, 1, 2);
    save(dialog, u"card-print-labels.png"_s);
    // When the label dialog opens, focus starts on the layout choice.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(VMCardPrintDlg::kLayoutCombo));
  });
  Run(2, [&](VMCardPrintDlg& dialog) {
    dialog.activateWindow();
    save(dialog, u"card-print-user-cards.png"_s);
    dialogs.ExpectMessage(kCardPrintUserNotice, 1);
    ScriptedDialogs::Press(dialog, VMCardPrintDlg::kReplacementRadio);
    // These codes use digit 0, the digit both users have in the demo data, since the replacement
    // test shows user 5 raised from 0 to 1.
    ScriptedDialogs::SetText(dialog, VMCardPrintDlg::kInputEdit, UserCard(5, 0));
    ScriptedDialogs::SetText(dialog, VMCardPrintDlg::kInputEdit, UserCard(3, 0));
    save(dialog, u"card-print-replacements.png"_s);
    // After codes are entered, focus stays in the input field for the next scan.
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(VMCardPrintDlg::kInputEdit));
  });
}

} // namespace

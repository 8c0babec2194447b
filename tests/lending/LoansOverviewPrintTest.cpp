/*
 * Drives the loans overview dialog through scripted dialogs, then checks what it prints to a PDF
 * file and how it records the reminder run in InfoTab. The fixture sets a list column setting,
 * turns reminders on, backdates the last reminder run to kEarlierRun and installs small list
 * layouts for loan lists and borrower reminders. WithLoans opens the overview on a category, and
 * Mark selects loans by LendID. Print queues the print dialog, the save prompt and an optional
 * closing message before pressing a button, so each expectation is queued before the press that
 * raises it. PrintedLines and LastReminderRun read the results back.
 */
#include "LoansOverviewTest.h"

#include "data/tables/Info.h"
#include "lending/LoanActionsDialog.h"
#include "lending/VMLoansOverviewDlg.h"
#include "print/VMPrintListDlg.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The overview's list and reminders printed on layouts of surnames: the list one line per loan,
// a reminder one page per borrower with the borrower's surname at its top.
class LoansOverviewPrintTest : public LoansOverviewTest {
protected:
  // A day number below kToday: if a run leaves Last_RemindersPrinted alone, it still reads this
  // value; if the run rewrote it, it reads kToday.
  static constexpr int64_t kEarlierRun = 46000;

  LoansOverviewPrintTest() {
    SetConfig(u"List_SingleLendLists"_s, DbValue(u"3s150,70s90,"_s));
    SetConfig(u"Run_Reminders"_s, DbValue(true));
    Exec(u"UPDATE InfoTab SET Last_RemindersPrinted = "_s + QString::number(kEarlierRun));
    // The Info object is built after the UPDATE so it reads the backdated run. The globals point
    // at it for the dialogs, and the destructor clears them because info is destroyed with the
    // fixture.
    info = std::make_unique<Info>(g_pDatabase, false);
    g_pInfo = info.get();
    g_pInfoSet = info->GetSet();
    // Layouts 5, 6 and 7 are removed first, so only the layouts added here can print; the group
    // test adds layout 6 itself.
    Exec(u"DELETE FROM LayoutsTab WHERE FormID IN (5, 6, 7)"_s);
    AddListLayout(library(), 7, u"Ausleiher"_s, -1, {ListRow(7, 0, 20, u"70:Nachname@1w80s0"_s)});
    // The reminder layout's text row fills [%NACHNAME] with the borrower's surname, which gives
    // the "Mahnung <surname>" lines the tests search for.
    AddListLayout(
        library(), 5, u"Mahnung"_s, 2,
        {TextRow(0, 0, u"Mahnung [%NACHNAME]"_s), ListRow(7, 0, 20, u"3:Titel@1w80s0"_s)});
  }
  ~LoansOverviewPrintTest() override {
    g_pInfo = nullptr;
    g_pInfoSet = nullptr;
  }

  // Lists the loans of category (single and group loans unless told); act works in the
  // overview, then "Ende" closes it.
  void WithLoans(const std::function<void(VMLoansOverviewDlg&)>& act,
                 int16_t category = kSingleAndGroupLoans) {
    VMLoansOverviewDlg dlg(&caller);
    // The script is queued before DoModal because it runs inside the modal loop and must already
    // be waiting there.
    dialogs.Expect<VMLoansOverviewDlg>([&](VMLoansOverviewDlg& overview) {
      auto* combo =
          qobject_cast<QComboBox*>(overview.GetDlgItem(VMLoansOverviewDlg::kCategoryCombo));
      const int index = combo->findData(int(category));
      combo->setCurrentIndex(index);
      // setCurrentIndex alone does not emit activated, since Qt raises that signal only for user
      // choices. It is emitted by hand so the overview loads the category's loans.
      emit combo->activated(index);
      act(overview);
      // IDCANCEL is the "Ende" button; pressing it lets DoModal return.
      ScriptedDialogs::Press(overview, IDCANCEL);
    });
    dlg.DoModal();
  }
  // FindItemData maps a LendID to its row, and selecting with Rows marks the whole row, as a click
  // on the row would.
  static void Mark(VMLoansOverviewDlg& dlg, const std::vector<int32_t>& lendIds) {
    const ResultListModel* model = dlg.List()->Model();
    for (const int32_t id : lendIds)
      dlg.List()->selectionModel()->select(model->index(model->FindItemData(id), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Presses the button and prints on the print dialog's choice; closing is the message that
  // ends the run, if any.
  void Print(VMLoansOverviewDlg& dlg, int button, const QString& closing = {}) {
    // Queued in the order the run raises them: the print dialog, then the save prompt, then the
    // closing message.
    dialogs.Expect<VMPrintListDlg>(
        [](VMPrintListDlg& print) { ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton); });
    dialogs.ExpectSaveFile(pdf);
    // An empty closing queues no message at all.
    if (!closing.isEmpty()) dialogs.ExpectMessage(closing, 1);
    ScriptedDialogs::Press(dlg, button);
  }
  QString Surname(int32_t userId) {
    return Text(u"SELECT Surname FROM UsersTab WHERE UserID="_s + QString::number(userId));
  }
  // The printed lines of every page, top to bottom, "|" between pages.
  QStringList PrintedLines() { return PdfOutput::Lines(pdf, {u"Nachname"_s, u"Titel"_s}, u"|"_s); }
  int64_t LastReminderRun() {
    // The CAST makes the stored value comparable with the integer day numbers kEarlierRun and
    // kToday.
    return Scalar(u"SELECT CAST(Last_RemindersPrinted AS INTEGER) FROM InfoTab"_s);
  }

  FakePrinters printers;
  TempDir dir;
  // pdf is built from dir, so dir must be declared before it, because members are initialized in
  // declaration order.
  QString pdf = dir.filePath(u"ausleihen.pdf"_s);
  std::unique_ptr<Info> info;
};

// Loans 3 and 6 belong to users 9 and 12, one single loan and one group loan. Both lists are
// sorted because the test checks which lines print, not their order.
TEST_F(LoansOverviewPrintTest, TheMarkedLoansPrintAsAList) {
  WithLoans([this](VMLoansOverviewDlg& dlg) {
    Mark(dlg, {3, 6});
    Print(dlg, VMLoansOverviewDlg::kPrintButton);
  });
  QStringList printed = PrintedLines();
  printed.sort();
  QStringList expected{Surname(9), Surname(12)};
  expected.sort();
  EXPECT_EQ(printed, expected);
}

// The category holds borrowers 43, 9, 26, 27 and 12. Only 27 has nothing overdue (loan 5, due in 5
// days), so four reminder pages print, separated by three "|", and the message counts 1 of 5. The
// run is then recorded as today.
TEST_F(LoansOverviewPrintTest, OneReminderPerOverdueBorrowerAndTheOthersCounted) {
  WithLoans([this](VMLoansOverviewDlg& dlg) {
    Print(dlg, VMLoansOverviewDlg::kRemindersButton,
          u"Für 1 der 5 ausgewählten Benutzer wurde keine Mahnung gedruckt, da er/sie keine "
          u"überfälligen Medien ausgeliehen hat/haben."_s);
  });
  const QStringList printed = PrintedLines();
  // Users 43, 9, 26 and 12 in the order first met; 27's loan is not overdue.
  EXPECT_EQ(printed.count(u"|"_s), 3) << printed.join(u'\n').toStdString();
  for (const int32_t user : {43, 9, 26, 12})
    EXPECT_TRUE(printed.contains(u"Mahnung "_s + Surname(user))) << user;
  EXPECT_FALSE(printed.contains(u"Mahnung "_s + Surname(27)));
  EXPECT_EQ(LastReminderRun(), static_cast<int64_t>(kToday));
}

TEST_F(LoansOverviewPrintTest, TheRemindersButtonKeepsItsIdButNotTheLoanReceiptsCommand) {
  WithLoans([this](VMLoansOverviewDlg& dlg) {
    // 132 is the loan receipt's command at the desk and in group lending: none here.
    dlg.Command(LoanActionsDialog::kLoanReceiptButton);
    EXPECT_EQ(LastReminderRun(), kEarlierRun);
    ASSERT_FALSE(dlg.HasControl(VMLoansOverviewDlg::kPrintRemindersCommand));
    Print(dlg, VMLoansOverviewDlg::kRemindersButton,
          u"Für 1 der 5 ausgewählten Benutzer wurde keine Mahnung gedruckt, da er/sie keine "
          u"überfälligen Medien ausgeliehen hat/haben."_s);
  });
  EXPECT_EQ(LastReminderRun(), static_cast<int64_t>(kToday));
}

TEST_F(LoansOverviewPrintTest, GroupRemindersGoToGroupsWithOverdueLoans) {
  // The "Lese-AG"'s loan is not yet due.
  Exec(u"UPDATE LendsTab SET Return = "_s + QString::number(kToday + 3) + u" WHERE LendID = 6"_s);
  // Layout 6 is the group reminder, filled with the group's name. Only "Deutsch 6b" gets one,
  // through loan 4 at 20 days overdue, so the message counts 1 of 2 groups.
  AddListLayout(library(), 6, u"Gruppenmahnung"_s, 2,
                {TextRow(0, 0, u"Mahnung [%GRUPPENBEZEICHNUNG]"_s)});
  WithLoans(
      [this](VMLoansOverviewDlg& dlg) {
        Print(dlg, VMLoansOverviewDlg::kRemindersButton,
              u"Für 1 der 2 ausgewählten Gruppen wurde keine Mahnung gedruckt, da sie keine "
              u"überfälligen Medien ausgeliehen hat/haben."_s);
      },
      kGroupSummary);
  const QString deutsch =
      Text(u"SELECT Name FROM GroupsTab WHERE GroupID="_s + QString::number(kDeutsch6b));
  EXPECT_EQ(PrintedLines().filter(u"Mahnung"_s), QStringList{u"Mahnung "_s + deutsch});
  EXPECT_EQ(LastReminderRun(), static_cast<int64_t>(kToday));
}

// Loan 5's borrower has nothing overdue. There are three runs: one whose print dialog is
// cancelled, one whose save prompt is cancelled, and one that finds no overdue loan. Only the last
// records today, and no PDF file is ever written.
TEST_F(LoansOverviewPrintTest, ARunWithoutRemindersStillCountsAndACancelledOneDoesNot) {
  WithLoans([this](VMLoansOverviewDlg& dlg) {
    Mark(dlg, {5});
    // Cancelling the print dialog ends the run before anything is recorded.
    dialogs.Expect<VMPrintListDlg>(
        [](VMPrintListDlg& print) { ScriptedDialogs::Press(print, IDCANCEL); });
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kRemindersButton);
    EXPECT_EQ(LastReminderRun(), kEarlierRun);

    // The file prompt cancelled before the first reminder: nothing printed, nothing recorded.
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      ScriptedDialogs::Press(print, VMPrintListDlg::kAllButton);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(QString());
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kRemindersButton);
    // Pending 0 shows that both queued dialogs, the print dialog and the save prompt, were used
    // up.
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(LastReminderRun(), kEarlierRun);

    // This time no save prompt is queued. With no reminder to print, the run only reports 1 of 1
    // and still records today.
    dialogs.Expect<VMPrintListDlg>(
        [](VMPrintListDlg& print) { ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton); });
    dialogs.ExpectMessage(u"Für 1 der 1 ausgewählten Benutzer wurde keine Mahnung gedruckt, da "
                          u"er/sie keine überfälligen Medien ausgeliehen hat/haben."_s,
                          1);
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kRemindersButton);
  });
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_EQ(LastReminderRun(), static_cast<int64_t>(kToday));
}

// With Run_Reminders off the reminders button is disabled, so its handler is called directly. No
// category is activated here, unlike in WithLoans, so both handlers meet an empty list: each beeps
// with MB_ICONEXCLAMATION, and the run day stays kEarlierRun.
TEST_F(LoansOverviewPrintTest, AnEmptyListBeepsAndRemindersNeedTheSetting) {
  SetConfig(u"Run_Reminders"_s, DbValue(false));
  VMLoansOverviewDlg dlg(&caller);
  dialogs.Expect<VMLoansOverviewDlg>([this](VMLoansOverviewDlg& overview) {
    EXPECT_FALSE(overview.GetDlgItem(VMLoansOverviewDlg::kRemindersButton)->isEnabled());
    for (const bool reminders : {false, true}) {
      // Each pass compares against the beep count taken just before it, so the two beeps are
      // checked separately.
      const size_t beeps = platform.beeps().size();
      if (reminders)
        overview.OnPrintReminders();
      else
        overview.OnPrintList();
      ASSERT_EQ(platform.beeps().size(), beeps + 1) << reminders;
      EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);
    }
    ScriptedDialogs::Press(overview, IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(LastReminderRun(), kEarlierRun);
}

} // namespace

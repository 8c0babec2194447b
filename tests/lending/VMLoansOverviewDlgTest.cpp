/*
 * Drives the loans overview dialog modally through scripted dialogs and checks which categories it
 * offers, which loans it lists and what it saves. Each test sets switches in the configuration
 * table. Run then opens the dialog, lets a lambda work its controls and closes it with cancel.
 * Results are read back as the set of lend IDs in the rows, the two count fields and the stored
 * column settings. ExpectCopyScanned queues the answer to the media-code prompt that the
 * borrower-info button opens.
 */
#include "LoansOverviewTest.h"

#include "catalogue/VMMediaCodeDlg.h"
#include "lending/VMLoansOverviewDlg.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMListFieldsDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <functional>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The dialog's texts for refusing borrower info; the case table hands them to ExpectMessage, so
// they have to match the dialog's wording.
const QString kCopyNotLent = u"Dieses Medienexemplar ist zur Zeit an niemanden ausgeliehen."_s;
const QString kSingleLendingOff =
    u"Dieses Medienexemplar wurde durch die Einzelausleihe ausgeliehen. Sie haben die "
    u"Einzelausleihe in den Grundeinstellungen deaktiviert. Sie müssen sie zunächst wieder "
    u"aktivieren, bevor Sie sich den Ausleihstatus dieses Medienexemplars anzeigen lassen "
    u"können."_s;
const QString kGroupLendingOff =
    u"Dieses Medienexemplar wurde innerhalb einer Benutzergruppe ausgeliehen. Sie haben die "
    u"Gruppenausleihe in den Grundeinstellungen deaktiviert. Sie müssen sie zunächst wieder "
    u"aktivieren, bevor Sie sich den Ausleihstatus dieses Medienexemplars anzeigen lassen "
    u"können."_s;

QComboBox* CategoryCombo(VMLoansOverviewDlg& dlg) {
  return qobject_cast<QComboBox*>(dlg.GetDlgItem(VMLoansOverviewDlg::kCategoryCombo));
}

QSpinBox* WeeksSpin(VMLoansOverviewDlg& dlg) {
  return qobject_cast<QSpinBox*>(dlg.GetDlgItem(VMLoansOverviewDlg::kWeeksSpin));
}

// The operator picks the category's entry.
void ChooseCategory(VMLoansOverviewDlg& dlg, int16_t category) {
  QComboBox* combo = CategoryCombo(dlg);
  // findData matches the item data, not the visible text, and gives -1 when the category is not
  // offered; ASSERT_GE then ends this helper before the combo is touched.
  const int index = combo->findData(category);
  ASSERT_GE(index, 0) << "no entry for category " << category;
  combo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt only sends for a user's pick, so it is
  // emitted by hand to make the dialog react as it would to a real choice.
  emit combo->activated(index);
}

// A set makes the comparison ignore row order; a lend ID listed twice would collapse into one
// entry.
std::set<int32_t> OverviewRowSet(const VMLoansOverviewDlg& dlg) {
  const std::vector<int32_t> ids = dlg.RowLendIDs();
  return {ids.begin(), ids.end()};
}

// "Benutzer / Gruppen:" and "Medien:".
QStringList OverviewCounts(VMLoansOverviewDlg& dlg) {
  // Borrower count first, media count second, the order the tests compare against.
  return {qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMLoansOverviewDlg::kBorrowersCount))->text(),
          qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMLoansOverviewDlg::kMediaCount))->text()};
}

class LoansOverviewDlgTest : public LoansOverviewTest {
protected:
  // The columns the tests read, the inventory number among them.
  LoansOverviewDlgTest() {
    // Written before every test so that both list kinds start from a known column layout, whatever
    // the database held.
    SetConfig(u"List_SingleLendLists"_s,
              DbValue(u"3s150,35s60,70s90,71s80,78s40,109s60,110s60,112s50,"_s));
    SetConfig(u"List_GroupLendLists"_s, DbValue(u"3s150,129s100,130s120,103s50,110s60,"_s));
  }
  // Runs the overview; act works in it, then "Ende" closes it.
  void Run(const std::function<void(VMLoansOverviewDlg&)>& act) {
    VMLoansOverviewDlg dlg(&caller);
    // The handler must be registered before DoModal, which blocks until the handler presses
    // cancel.
    dialogs.Expect<VMLoansOverviewDlg>([&](VMLoansOverviewDlg& overview) {
      act(overview);
      ScriptedDialogs::Press(overview, IDCANCEL);
    });
    // Checks that the dialog ended through the cancel press and not some other way.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  QString MediaCode(int32_t invId) {
    return Text(u"SELECT MCode FROM InvsTab WHERE InvID="_s + QString::number(invId));
  }
  void ExpectCopyScanned(int32_t invId) {
    const QString code = MediaCode(invId);
    // The code is captured by value because the handler runs later, during the button press that
    // opens the prompt.
    dialogs.Expect<VMMediaCodeDlg>([code](VMMediaCodeDlg& prompt) {
      ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, code);
    });
  }
};

} // namespace

TEST_F(LoansOverviewDlgTest, CategoriesFillTheListAndTheWeeksResetTheChoice) {
  Run([](VMLoansOverviewDlg& dlg) {
    QStringList entries;
    for (int i = 0; i < CategoryCombo(dlg)->count(); ++i)
      entries << CategoryCombo(dlg)->itemText(i);
    EXPECT_EQ(entries, QStringList({u"bitte auswählen.."_s, u"Einzelausleihen"_s,
                                    u"Einzel- und Gruppenausleihen"_s, u"Gruppenausleihen"_s,
                                    u"Gruppenausleihen zusammengefaßt"_s}));
    // While the combo box is offered, choosing an entry fills the list, so the show button stays
    // hidden.
    EXPECT_FALSE(dlg.GetDlgItem(VMLoansOverviewDlg::kShowButton)->isVisible());
    EXPECT_EQ(dlg.RowLendIDs().size(), 0u);

    ChooseCategory(dlg, kSingleAndGroupLoans);
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({1, 2, 3, 4, 5, 6}));
    // Six loans from five borrowers or groups, so one of them has two loans.
    EXPECT_EQ(OverviewCounts(dlg), QStringList({u"5"_s, u"6"_s}));
    EXPECT_TRUE(dlg.List()->selectionModel()->selectedRows().isEmpty());

    // Turning the weeks empties the list and asks for the category again.
    WeeksSpin(dlg)->stepUp();
    EXPECT_EQ(dlg.RowLendIDs().size(), 0u);
    EXPECT_EQ(CategoryCombo(dlg)->currentIndex(), 0);
    EXPECT_EQ(dlg.Category(), kNoLoanCategory);
    ChooseCategory(dlg, kSingleAndGroupLoans);
    // One step of the weeks leaves only loans 2 and 4 in the list.
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({2, 4}));

    // The summary has columns of its own, and its counts include what the weeks hide.
    ChooseCategory(dlg, kGroupSummary);
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({4}));
    // Only loan 4 is shown, yet both counts are 2, counting loans that the weeks filter out of the
    // rows.
    EXPECT_EQ(OverviewCounts(dlg), QStringList({u"2"_s, u"2"_s}));
    QStringList headers;
    for (int column = 0; column < dlg.List()->Model()->ColumnCount(); ++column)
      headers << dlg.List()->Model()->ColumnHeader(column);
    EXPECT_TRUE(headers.contains(u"Gruppenbezeichnung"_s));
    EXPECT_FALSE(headers.contains(u"Nachname"_s));
  });
}

TEST_F(LoansOverviewDlgTest, TheLendingSwitchesDecideWhatIsOffered) {
  SetConfig(u"Run_SingleLends"_s, DbValue(false));
  Run([](VMLoansOverviewDlg& dlg) {
    // With single lending off, the placeholder and the two group entries remain.
    EXPECT_EQ(CategoryCombo(dlg)->count(), 3);
    EXPECT_EQ(CategoryCombo(dlg)->itemText(1), u"Gruppenausleihen"_s);
    EXPECT_EQ(CategoryCombo(dlg)->itemText(2), u"Gruppenausleihen zusammengefaßt"_s);
  });

  SetConfig(u"Run_SingleLends"_s, DbValue(true));
  SetConfig(u"Run_GroupLends"_s, DbValue(false));
  Run([](VMLoansOverviewDlg& dlg) {
    // With group lending off, the category is fixed at single loans and the list is only filled by
    // the show button.
    EXPECT_FALSE(CategoryCombo(dlg)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(VMLoansOverviewDlg::kCategoryLabel)->isVisible());
    EXPECT_EQ(dlg.Category(), kSingleLoans);
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kShowButton);
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({1, 2, 3}));
    EXPECT_EQ(OverviewCounts(dlg), QStringList({u"2"_s, u"3"_s}));
    // Without the combo box the weeks only empty the list.
    WeeksSpin(dlg)->setValue(1);
    EXPECT_EQ(dlg.RowLendIDs().size(), 0u);
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kShowButton);
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({2}));
  });
}

TEST_F(LoansOverviewDlgTest, BorrowerInfoListsTheBorrowersLoansOrSaysWhyNot) {
  // The extra loan is what makes row 7 appear beside row 4 when that borrower's loans are listed.
  AddLoan(7, 236, 26, 30, -1);
  struct Case {
    const char* what;
    int32_t invId;
    bool singleLending;
    bool groupLending;
    QString message; // empty: the borrower's loans are listed
    std::set<int32_t> rows;
  };
  const std::vector<Case> cases = {
      {"a copy not lent", 9, true, true, kCopyNotLent, {}},
      {"a single loan, single lending off", 8, false, true, kSingleLendingOff, {}},
      {"a group loan, group lending off", 479, true, false, kGroupLendingOff, {}},
      {"a group loan's borrower", 479, true, true, {}, {4, 7}},
      {"a single loan's borrower, group lending off", 236, true, false, {}, {4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetConfig(u"Run_SingleLends"_s, DbValue(c.singleLending));
    SetConfig(u"Run_GroupLends"_s, DbValue(c.groupLending));
    Run([&](VMLoansOverviewDlg& dlg) {
      if (c.groupLending) ChooseCategory(dlg, kGroupLoans);
      WeeksSpin(dlg)->setValue(2);
      ExpectCopyScanned(c.invId);
      // Only the refused cases expect a message; the others must list rows without one.
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, 1);
      ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kBorrowerInfoButton);
      EXPECT_EQ(WeeksSpin(dlg)->value(), 0);
      EXPECT_EQ(OverviewRowSet(dlg), c.rows);
      if (c.message.isEmpty()) {
        EXPECT_EQ(OverviewCounts(dlg), QStringList({u"1"_s, u"2"_s}));
        // After listing a borrower, the category is the widest one the switches allow.
        EXPECT_EQ(dlg.Category(), c.groupLending ? kSingleAndGroupLoans : kSingleLoans);
      } else {
        EXPECT_EQ(OverviewCounts(dlg), QStringList({u"0"_s, u"0"_s}));
      }
      if (c.groupLending) {
        EXPECT_EQ(CategoryCombo(dlg)->currentIndex(), 0);
      }
    });
  }
}

TEST_F(LoansOverviewDlgTest, TheColumnSetupIsSavedPerListKind) {
  Run([](VMLoansOverviewDlg& dlg) {
    // Choosing both list kinds makes the dialog write both column settings checked below.
    ChooseCategory(dlg, kGroupSummary);
    ChooseCategory(dlg, kSingleLoans);
  });
  // Both settings were written whole, each with the offered fields of its list (the copies'
  // variable fields 54 and 55 are switched off in the demo); columns that size themselves keep 0.
  EXPECT_EQ(Text(u"SELECT List_SingleLendLists FROM ConfigTab"_s).toStdString(),
            "1h0,2h0,3s150,4h0,5h0,6h0,7h0,8h0,14h0,35s60,37h0,42h0,43h0,46h0,57h0,66h0,70s90,"
            "71s80,72h0,78s40,109s60,110s60,111h0,112s50,");
  // Field 129 is stored with 0 although the constructor gave it 100, one of the columns that size
  // themselves.
  EXPECT_EQ(Text(u"SELECT List_GroupLendLists FROM ConfigTab"_s).toStdString(),
            "1h0,2h0,3s150,4h0,5h0,6h0,7h0,8h0,14h0,103s50,109h0,110s60,111h0,129s0,130s120,");
}

TEST_F(LoansOverviewDlgTest, ChosenColumnsAreSavedAndTheListBuiltAgain) {
  SetConfig(u"Run_GroupLends"_s, DbValue(false));
  Run([this](VMLoansOverviewDlg& dlg) {
    // The first offered field, the medium kind, is added to the shown ones.
    dialogs.Expect<VMListFieldsDlg>([](VMListFieldsDlg& chooser) {
      // Item 0 is the medium kind; kSecondOK confirms the chooser, and the list is then rebuilt
      // with that column first.
      chooser.FieldList()->item(0)->setCheckState(Qt::Checked);
      ScriptedDialogs::Press(chooser, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dlg, VMLoansOverviewDlg::kListFieldsButton);
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({1, 2, 3}));
    EXPECT_EQ(dlg.List()->Model()->ColumnHeader(0), u"Medienart"_s);
    // Field 1 was stored as "1h0" before; starting with "1s" shows the chosen field was saved as
    // shown.
    EXPECT_TRUE(Text(u"SELECT List_SingleLendLists FROM ConfigTab"_s).startsWith(u"1s"_s));
  });
}

// Enter in the overview beeps as at the desk: the dialog has no OK button, so the list stays.
TEST_F(LoansOverviewDlgTest, EnterBeepsAndKeepsTheList) {
  Run([this](VMLoansOverviewDlg& dlg) {
    ChooseCategory(dlg, kSingleAndGroupLoans);
    dlg.List()->setFocus();
    // Earlier records are dropped so that only the beep caused by Enter is counted.
    platform.clearRecords();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key press at once, so the checks below see its effect.
    QApplication::sendEvent(dlg.List(), &enter);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(OverviewRowSet(dlg), std::set<int32_t>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  });
}

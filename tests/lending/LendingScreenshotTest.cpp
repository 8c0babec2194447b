/*
 * Opens each lending dialog on the demo library and uses a scripted handler to set up a state,
 * check keyboard focus and widths, save a picture for review and cancel. Each handler is
 * registered with dialogs.Expect before the call that shows its dialog, either DoModal or a static
 * run such as EditUsers, so it is waiting when the dialog opens. SaveScreenshot also checks the
 * pixel near the top left against a panel colour, so each picture states which band it starts
 * with. Configuration and table changes are made before a dialog opens, so the dialog is built
 * from them.
 */
#include "LendingTest.h"

#include "lending/UserEntryRuns.h"
#include "lending/VMGroupChoiceDlg.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMGroupsDlg.h"
#include "lending/VMHolidayDlg.h"
#include "lending/VMLoansOverviewDlg.h"
#include "lending/VMRenameDlg.h"
#include "lending/VMUserDlg.h"
#include "lending/VMUserExportDlg.h"
#include "lending/VMUserGroupDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Every visible text of the window fits its control: nothing is cut off.
void ExpectNoClippedLabels(QWidget& window) {
  // Hidden labels are skipped. So are word-wrapped labels, which can grow in height instead of
  // being cut. Otherwise the preferred width must fit the width the layout gave the label.
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap()) continue;
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
  }
  // findChildren also returns the labels checked above, so they are filtered out here. Every other
  // visible widget is held to its minimum size hint rather than its preferred one.
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible() || qobject_cast<const QLabel*>(control) != nullptr) continue;
    EXPECT_LE(control->minimumSizeHint().width(), control->width())
        << control->metaObject()->className();
  }
}

// Pictures of the users and groups forms on the demo library for review.
TEST_F(LendingTest, ScreenshotsOfUserGroupAndRenameForms) {
  // Program-wide flag; the fixture puts program-wide state back after the test.
  g_bAdminRights = true;
  // Each of these configuration switches is set to true before the form is built, so the picture
  // shows the form with all of them on.
  for (const QString& field :
       {u"User_Sex"_s, u"User_Birthday"_s, u"User_Street"_s, u"User_City"_s, u"User_Telephone"_s,
        u"User_Group"_s, u"User_Var1"_s, u"User_Var2"_s, u"User_Comments"_s})
    SetConfig(field, DbValue(true));
  SetConfig(u"User_Var1Name"_s, DbValue(u"Eltern"_s));
  SetConfig(u"User_Var2Name"_s, DbValue(u"E-Mail"_s));
  // Fills user 2's row so that the fields switched on above show values in the picture rather than
  // empty boxes.
  Exec(u"UPDATE UsersTab SET Sex='m', Birthday=28000, Street='Lindenallee 12', "
       u"City='12345 Musterstadt', Telephone='0123 456789', Variable2='t.wagner@schule.example', "
       u"Comments='Deutsch und Geschichte', Account=35000 WHERE UserID=2"_s);
  dialogs.Expect<VMUserDlg>([](VMUserDlg& form) {
    // Lets pending layout and focus events run, so the widths, focus and picture reflect the
    // dialog as it is shown.
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(form);
    EXPECT_EQ(QApplication::focusWidget(), form.GetDlgItem(VMUserDlg::kSurnameEdit));
    SaveScreenshot(form, u"user-form.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(form, IDCANCEL);
  });
  // Edits only user 2, the row filled above; the handler registered just before runs when this
  // call opens the form.
  UserEntryRuns::EditUsers(caller, {2});

  VMUserGroupDlg group(u"Lese-AG"_s, 3, &caller);
  dialogs.Expect<VMUserGroupDlg>([](VMUserGroupDlg& entry) {
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(entry);
    SaveScreenshot(entry, u"group-entry.png"_s, PanelColors::Body());
    ScriptedDialogs::Press(entry, IDCANCEL);
  });
  group.DoModal();

  // Four class names; the list of new names starts empty and is passed by reference.
  const QStringList classes{u"5a"_s, u"6b"_s, u"7a"_s, u"10c"_s};
  QStringList newNames;
  VMRenameDlg rename(classes, newNames, VMRenameDlg::kClasses, &caller);
  dialogs.Expect<VMRenameDlg>([](VMRenameDlg& dlg) {
    // The automatic button is pressed before measuring, so the check and the picture cover the
    // dialog after it acts.
    ScriptedDialogs::Press(dlg, VMRenameDlg::kAutoButton);
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"rename-classes.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  rename.DoModal();
}

// The groups dialog with a class as template and a group to change, and the group choice of the
// lending desk, on the demo library.
TEST_F(LendingTest, ScreenshotsOfGroupsAndGroupChoice) {
  g_bAdminRights = true;
  VMGroupsDlg groups(&caller);
  dialogs.Expect<VMGroupsDlg>([](VMGroupsDlg& dlg) {
    auto* templates = qobject_cast<QComboBox*>(dlg.GetDlgItem(VMGroupsDlg::kTemplateCombo));
    // Chosen by visible text; if the text is missing, findText gives -1 and the combo is left with
    // no selection.
    templates->setCurrentIndex(templates->findText(u"(Klasse) 6b"_s));
    auto* targets = qobject_cast<QComboBox*>(dlg.GetDlgItem(VMGroupsDlg::kTargetCombo));
    // Matched by prefix because the item text may carry more after the name; if several items
    // match, the last one stays selected.
    for (int i = 0; i < targets->count(); ++i) {
      if (targets->itemText(i).startsWith(u"Deutsch 6b"_s)) targets->setCurrentIndex(i);
    }
    QCoreApplication::processEvents();
    // The programmatic index changes above do not move focus, so focus is expected where the
    // dialog put it on opening.
    EXPECT_EQ(QApplication::focusWidget(), templates);
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"groups.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  groups.DoModal();

  VMGroupChoiceDlg choice(26, 1, &caller);
  dialogs.Expect<VMGroupChoiceDlg>([](VMGroupChoiceDlg& dlg) {
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(VMGroupChoiceDlg::kList));
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"group-choice.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  choice.DoModal();
}

// The user search with a result list on the demo library, in the columns it comes with, for
// review.
TEST_F(LendingTest, ScreenshotOfTheUserSearch) {
  VMUserResearchDlg research(&caller);
  dialogs.Expect<VMUserResearchDlg>([](VMUserResearchDlg& dlg) {
    // The loan box is checked before searching, so the search runs with it on and the result list
    // is part of the picture.
    qobject_cast<QCheckBox*>(dlg.GetDlgItem(VMUserResearchDlg::kLoansCheck))
        ->setCheckState(Qt::Checked);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kSearchButton);
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(dlg);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(VMUserResearchDlg::kSurnameEdit));
    SaveScreenshot(dlg, u"user-search.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  research.DoModal();
  VMUserExportDlg choice(true, true, &caller);
  dialogs.Expect<VMUserExportDlg>([](VMUserExportDlg& dlg) {
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"user-export.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  choice.DoModal();
}

// The loans overview with single and group loans, in the columns the demo library comes with,
// and the holiday dialog changing a period.
TEST_F(LendingTest, ScreenshotsOfLoansOverviewAndHolidays) {
  VMLoansOverviewDlg overview(&caller);
  dialogs.Expect<VMLoansOverviewDlg>([](VMLoansOverviewDlg& dlg) {
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(VMLoansOverviewDlg::kCategoryCombo));
    auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(VMLoansOverviewDlg::kCategoryCombo));
    // setCurrentIndex does not make QComboBox emit activated, which Qt sends only on user choice.
    // activated is therefore emitted by hand so the dialog reacts as it would to a click.
    combo->setCurrentIndex(combo->findData(kSingleAndGroupLoans));
    emit combo->activated(combo->currentIndex());
    QCoreApplication::processEvents();
    // The demo library gives 39 rows in this category.
    EXPECT_EQ(dlg.RowLendIDs().size(), 39u);
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"loans-overview.png"_s, PanelColors::Header());
    // The second picture is taken in the group summary the same way; widths are checked only for
    // the first category.
    combo->setCurrentIndex(combo->findData(kGroupSummary));
    emit combo->activated(combo->currentIndex());
    QCoreApplication::processEvents();
    SaveScreenshot(dlg, u"loans-overview-groups.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  overview.DoModal();

  // EditHoliday opens the dialog itself, so the handler is registered before that call.
  dialogs.Expect<VMHolidayDlg>([](VMHolidayDlg& dlg) {
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(VMHolidayDlg::kNameEdit));
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"holiday.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  // The holiday is looked up by its comment instead of a fixed ID; Scalar's 64-bit result is
  // narrowed to the int32_t the call takes.
  VMHolidayDlg::EditHoliday(&caller,
                            static_cast<int32_t>(Scalar(u"SELECT HolidayID FROM HolidaysTab WHERE "
                                                        u"Comment='Herbstferien'"_s)));
}

// Group lending with a class chosen and the holders of its class set marked, each with the media
// code of the copy it holds, on the demo library in the columns it comes with.
TEST_F(LendingTest, ScreenshotOfGroupLending) {
  g_bAdminRights = true;
  VMGroupLendDlg groupLending(&caller);
  dialogs.Expect<VMGroupLendDlg>([](VMGroupLendDlg& dlg) {
    QCoreApplication::processEvents();
    auto* groups = qobject_cast<QComboBox*>(dlg.GetDlgItem(VMGroupLendDlg::kGroupCombo));
    EXPECT_EQ(QApplication::focusWidget(), groups);
    groups->setCurrentIndex(groups->findText(u"Deutsch 6b"_s));
    auto* loans = qobject_cast<ResultList*>(dlg.GetDlgItem(VMGroupLendDlg::kLoansList));
    // The chosen group must list exactly one loan row before row 0 is selected.
    ASSERT_EQ(loans->Model()->RowCount(), 1);
    // ClearAndSelect with Rows replaces any earlier selection with the whole first row, so the
    // picture shows that row marked.
    loans->selectionModel()->select(loans->Model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
    ExpectNoClippedLabels(dlg);
    SaveScreenshot(dlg, u"group-lending.png"_s, PanelColors::Header());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  groupLending.DoModal();
}

} // namespace

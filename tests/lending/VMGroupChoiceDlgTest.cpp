/*
 * Drives VMGroupChoiceDlg for borrower 26 and a title lent in the demo library, with every prompt
 * and message answered by scripted dialogs. The fixture adds a membership, a group-booked loan and
 * an empty group. Choose opens the dialog modally, runs the act callback once the dialog shows and
 * cancels it if act left it open. The tests cover the order and markers of the group rows, a due
 * date taken from the group's loans or asked for, the refusal of past dates, the move past closed
 * days, the question before the borrower joins a group, the empty list and the administrator-only
 * group button.
 */
#include "LendingTest.h"

#include "common/Conversions.h"
#include "lending/VMGroupChoiceDlg.h"
#include "services/DueDate.h"
#include "ui/VMInputDlg.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The dialog texts are compared in full, so any change of wording in the dialog fails these tests.
const QString kAskDate = u"Es hat noch kein anderer Teilnehmer der Gruppe das Medium ausgeliehen. "
                         u"Geben Sie deswegen bitte das Abgabedatum ein:"_s;
const QString kExtended =
    u"Wegen Berücksichtigung von Ferientagen und Tagen, an denen die "
    u"Bibliothek nicht öffnet, wurde das Rückgabedatum ausgedehnt bis zum\n\n"_s;
const QString kAddMember =
    u"Der Benutzer ist noch kein Teilnehmer der ausgewählten Gruppe. Soll er "
    u"jetzt hinzugefügt werden ?"_s;
const QString kPastDate =
    u"Dieses Datum liegt in der Vergangenheit ! Bitte korrigieren Sie Ihre Eingabe."_s;

// The list is found by control ID; a wrong ID or widget type gives null and crashes at first use.
QTreeWidget* ChoiceList(VMGroupChoiceDlg& dlg) {
  return qobject_cast<QTreeWidget*>(dlg.GetDlgItem(VMGroupChoiceDlg::kList));
}

// Selects only the row whose first column equals group. A missing row records a failure but lets
// the test go on with nothing selected.
void ChooseRow(VMGroupChoiceDlg& dlg, const QString& group) {
  QTreeWidget* list = ChoiceList(dlg);
  list->clearSelection();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (list->topLevelItem(i)->text(0) == group) {
      list->topLevelItem(i)->setSelected(true);
      return;
    }
  }
  ADD_FAILURE() << "no row " << group.toStdString();
}

// The borrower is user 26, who takes part in "Deutsch 6b" (3), whose participants have copies of
// the title lent (copies 479 to 486), and in "Lese-AG" (1). A loan of the title is booked to
// "Biologie 7a" (4); "Bücherei-AG" (2) and "Astronomie" have neither.
class GroupChoiceTest : public LendingTest {
protected:
  GroupChoiceTest() {
    // User 26 becomes a participant of group 1, which has no loan of the title.
    Exec(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (1, 26)"_s);
    // Loan 9 is booked to group 4, so that group has a loan but no participation by user 26.
    Exec(u"UPDATE LendsTab SET GroupID=4 WHERE LendID=9"_s);
    // A group with neither participants nor loans, to check ordering by name.
    Exec(u"INSERT INTO GroupsTab (Name, UserID) VALUES ('Astronomie', 2)"_s);
    // LastDueDateText is a global that the date prompt offers as its default; clearing it here and
    // in the destructor keeps one test's date out of the next test.
    LastDueDateText.clear();
  }
  ~GroupChoiceTest() override { LastDueDateText.clear(); }

  int32_t Book() {
    // The title of copy 479, one of the copies group 3 holds, so every test asks about that title.
    return static_cast<int32_t>(Scalar(u"SELECT BookID FROM InvsTab WHERE InvID=479"_s));
  }
  // Runs the choice for user 26; act works in it and must end it or leave it to "Abbruch".
  int Choose(const std::function<void(VMGroupChoiceDlg&)>& act, int32_t* group = nullptr,
             OleDate* due = nullptr) {
    VMGroupChoiceDlg dlg(26, Book(), &caller);
    // The handler runs only when DoModal shows the dialog, so the expectation can be queued after
    // construction.
    dialogs.Expect<VMGroupChoiceDlg>([&](VMGroupChoiceDlg& choice) {
      act(choice);
      // act may end the dialog itself; if it is still open, Cancel ends DoModal so the test cannot
      // hang.
      if (choice.isVisible()) ScriptedDialogs::Press(choice, IDCANCEL);
    });
    const int result = dlg.DoModal();
    // Group and date are read from the ended dialog and written only when the caller asked for
    // them.
    if (group) *group = dlg.GetGroup();
    if (due) *due = dlg.GetDueDate();
    return result;
  }
  void ExpectDateTyped(const QString& shown, const QString& typed) {
    // Captured by value because the handler runs later, after this method has returned.
    dialogs.Expect<VMInputDlg>([=](VMInputDlg& input) {
      // The prefilled text is checked before typing; this is how the tests see which date the
      // prompt offers.
      EXPECT_EQ(qobject_cast<QLineEdit*>(input.GetDlgItem(VMInputDlg::kEdit))->text(), shown);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, typed);
      ScriptedDialogs::Press(input, IDOK);
    });
  }
};

TEST_F(GroupChoiceTest, RowsStandByWeightThenName) {
  Choose([](VMGroupChoiceDlg& choice) {
    QTreeWidget* list = ChoiceList(choice);
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = list->topLevelItem(i);
      rows << row->text(0) + u'|' + row->text(1) + u'|' + row->text(2);
    }
    // Column 1 marks the borrower's participation and column 2 a loan of the title in the group.
    // Rows with both marks come first, then those with one, then those with none, each set sorted
    // by name.
    EXPECT_EQ(rows, QStringList({u"Deutsch 6b|Ja|Ja"_s, u"Lese-AG|Ja|"_s, u"Biologie 7a||Ja"_s,
                                 u"Astronomie||"_s, u"Bücherei-AG||"_s}));
    // The first row is preselected.
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(list->headerItem()->text(0), u"Gruppenbezeichnung"_s);
  });
}

TEST_F(GroupChoiceTest, TheGroupsLoansGiveTheDueDateEvenWhenPast) {
  // Every group 3 loan gets a due date already behind the test clock.
  Exec(u"UPDATE LendsTab SET Return=46200 WHERE GroupID=3"_s);
  int32_t group = -1;
  OleDate due;
  EXPECT_EQ(Choose(
                [](VMGroupChoiceDlg& choice) {
                  ChooseRow(choice, u"Deutsch 6b"_s);
                  ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
                },
                &group, &due),
            IDOK);
  EXPECT_EQ(group, 3);
  EXPECT_EQ(due, OleDate(46200.0));
  // The group's date is taken as it stands, without a prompt or a past-date check, so no date is
  // remembered.
  EXPECT_TRUE(LastDueDateText.isEmpty());
}

TEST_F(GroupChoiceTest, AnAskedDateIsCheckedAndMovedPastClosedDays) {
  struct Case {
    const char* what;
    QString typed;
    QString notice;             // the moved date of the extension notice, empty: none
    int noticeAnswer;           // 1 "Abbruch", 2 "OK"
    std::optional<OleDate> due; // none: the dialog stays open
  };
  // Each case first types a past date, which is refused, then its own date. The third case answers
  // the extension notice with "Abbruch", so the dialog must stay open.
  const std::vector<Case> cases = {
      {"an open day", u"16.9.2026"_s, {}, 0, OleDate(2026, 9, 16)},
      {"in the autumn holidays", u"13.10.2026"_s, u"26.10.2026"_s, 2, OleDate(2026, 10, 26)},
      {"moved, cancelled", u"13.10.2026"_s, u"26.10.2026"_s, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first prompt offers the last accepted date, which is the previous case's date or empty.
    const QString before = LastDueDateText;
    int32_t group = -1;
    OleDate due;
    // The past-date refusal is a plain message box recorded by platform, not a scripted dialog;
    // this queued OK answers it.
    platform.queueMessageAnswer(IDOK); // the past date
    const int result = Choose(
        [&](VMGroupChoiceDlg& choice) {
          ChooseRow(choice, u"Lese-AG"_s);
          // A past date is refused and the prompt comes again.
          ExpectDateTyped(before, u"1.9.2026"_s);
          // After the refusal the prompt offers the refused text again.
          ExpectDateTyped(u"1.9.2026"_s, c.typed);
          if (!c.notice.isEmpty()) dialogs.ExpectMessage(kExtended + c.notice, c.noticeAnswer);
          ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
          // The dialog ends only when a date was accepted; otherwise the Choose wrapper cancels
          // it.
          EXPECT_EQ(choice.isVisible(), !c.due.has_value());
        },
        &group, &due);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, kPastDate);
    // Cleared so that the next case's single refusal message is counted from zero.
    platform.clearRecords();
    if (c.due) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(group, 1);
      EXPECT_EQ(due, *c.due);
      // The accepted date, moved or not, is remembered in dd.mm.yyyy form for the next prompt.
      EXPECT_EQ(LastDueDateText, FormatDate(*c.due));
    } else {
      EXPECT_EQ(result, IDCANCEL);
      // A cancelled choice leaves the remembered date as it was.
      EXPECT_EQ(LastDueDateText, before);
    }
  }
}

TEST_F(GroupChoiceTest, ABorrowerJoinsTheGroupOnlyWhenAdded) {
  const auto memberships = [this] {
    // Membership rows of user 26 in group 4; 0 or 1 as long as nothing adds a duplicate.
    return Scalar(u"SELECT Count(*) FROM GroupUsersTab WHERE GroupID=4 AND UserID=26"_s);
  };
  // "Abbruch" keeps the dialog open and adds nothing; the second OK adds the borrower.
  int32_t group = -1;
  EXPECT_EQ(Choose(
                [&](VMGroupChoiceDlg& choice) {
                  ChooseRow(choice, u"Biologie 7a"_s);
                  dialogs.ExpectMessage(kAddMember, 1);
                  ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
                  EXPECT_TRUE(choice.isVisible());
                  EXPECT_EQ(memberships(), 0);
                  // This time the second button is chosen, which adds the membership and ends the
                  // dialog.
                  dialogs.ExpectMessage(kAddMember, 2);
                  ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
                },
                &group),
            IDOK);
  EXPECT_EQ(group, 4);
  // Exactly one row: the refused first attempt wrote nothing.
  EXPECT_EQ(memberships(), 1);
}

TEST_F(GroupChoiceTest, WithoutGroupsOKAsksForOne) {
  // Group references on loans are cleared before the groups are deleted, so no loan names a
  // missing group.
  Exec(u"UPDATE LendsTab SET GroupID=NULL"_s);
  Exec(u"DELETE FROM GroupsTab"_s);
  EXPECT_EQ(Choose([&](VMGroupChoiceDlg& choice) {
              EXPECT_EQ(ChoiceList(choice)->topLevelItemCount(), 0);
              dialogs.ExpectMessage(
                  u"Bitte wählen Sie eine Gruppe aus oder brechen Sie den Vorgang ab."_s, 1);
              ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
            }),
            IDCANCEL);
}

TEST_F(GroupChoiceTest, GroupManagementOnlyForAdministrators) {
  for (const bool admin : {false, true}) {
    // The global right is set before Choose builds the dialog; the button must be visible exactly
    // when it is true.
    g_bAdminRights = admin;
    Choose([&](VMGroupChoiceDlg& choice) {
      EXPECT_EQ(choice.GetDlgItem(VMGroupChoiceDlg::kGroupsButton)->isVisible(), admin);
    });
  }
}

} // namespace

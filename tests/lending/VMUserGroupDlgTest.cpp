/*
 * Tests the group entry dialog VMUserGroupDlg, which takes a group name and a leader picked from a
 * combo box of teachers. A table of cases runs the name and leader checks on OK. Failures of the
 * designation check show as platform messages answered from a queue, while the dialog's own
 * refusals come through scripted messages. Two further tests cover a database without teachers and
 * picking the given leader among teachers with the same name.
 */
#include "LendingTest.h"

#include "lending/VMUserGroupDlg.h"

#include <QComboBox>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kQuotesRefused =
    u"Geben Sie in Bezeichnungen  keine einfachen oder doppelten Anführungszeichen ein."_s;
const QString kDuplicateRefused = u"Es gibt bereits eine Benutzergruppe mit dieser Bezeichnung. "
                                  u"Bitte geben Sie eine andere Bezeichnung ein."_s;
const QString kNoLeader = u"Bitte wählen Sie einen Gruppenleiter aus."_s;

QComboBox* LeaderList(VMUserGroupDlg& dlg) {
  return qobject_cast<QComboBox*>(dlg.GetDlgItem(VMUserGroupDlg::kLeaderList));
}

// The demo library's groups: 1 "Lese-AG" led by Anja Krüger (3), 2 "Bücherei-AG" led by Thomas
// Wagner (2); its teachers are users 2 to 6.
TEST_F(LendingTest, GroupEntryChecksNameAndLeader) {
  struct Case {
    const char* what;
    QString formerName;
    int32_t leader;
    QString typed;
    QString systemMessage; // shown by the designation check
    QString message;       // shown by the dialog
    QString acceptedName;  // empty: refused
  };
  // fifty plus "y" has 51 characters; the edit keeps only the first 50, so the accepted name is
  // fifty.
  const QString fifty(50, u'x');
  // Blanks alone count as no name. Blanks around the name do not stop the duplicate check, which
  // ignores case. The group's own former name in another case is accepted as typed.
  const std::vector<Case> cases = {
      {"blanks only",
       QString(),
       -1,
       u"   "_s,
       u"Sie haben keine Bezeichnung eingegeben !"_s,
       {},
       {}},
      {"an apostrophe", QString(), 2, u"Schach'AG"_s, kQuotesRefused, {}, {}},
      {"a double quote", QString(), 2, u"Schach\"AG"_s, kQuotesRefused, {}, {}},
      // The field takes no more than 50 characters.
      {"51 characters", QString(), 2, fifty + u'y', {}, {}, fifty},
      {"the own name kept", u"Lese-AG"_s, 3, u"Lese-AG"_s, {}, {}, u"Lese-AG"_s},
      {"the own name in another case", u"Lese-AG"_s, 3, u"LESE-ag"_s, {}, {}, u"LESE-ag"_s},
      {"another group's name in another case",
       u"Lese-AG"_s,
       3,
       u" bücherei-ag "_s,
       {},
       kDuplicateRefused,
       {}},
      {"a new group without leader", QString(), -1, u"Schach-AG"_s, {}, kNoLeader, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.clearRecords();
    VMUserGroupDlg dlg(c.formerName, c.leader, &caller);
    dialogs.Expect<VMUserGroupDlg>([&](VMUserGroupDlg& entry) {
      // The combo lists the five teachers as "surname, first name", sorted so that the leader of
      // group 1 comes first.
      EXPECT_EQ(LeaderList(entry)->count(), 5);
      EXPECT_EQ(LeaderList(entry)->itemText(0), u"Krüger, Anja"_s);
      ScriptedDialogs::SetText(entry, VMUserGroupDlg::kNameEdit, c.typed);
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, 1);
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
      // A refused dialog stays open and is cancelled, so DoModal returns IDCANCEL.
      if (c.acceptedName.isEmpty()) ScriptedDialogs::Press(entry, IDCANCEL);
    });
    // The designation message is answered from the platform queue, so the answer is queued before
    // DoModal.
    if (!c.systemMessage.isEmpty()) platform.queueMessageAnswer(IDOK);
    const int result = dlg.DoModal();
    if (c.systemMessage.isEmpty()) {
      EXPECT_TRUE(platform.messages().empty());
    } else {
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_EQ(platform.messages()[0].text, c.systemMessage);
    }
    if (c.acceptedName.isEmpty()) {
      EXPECT_EQ(result, IDCANCEL);
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dlg.GetName(), c.acceptedName);
      // On acceptance the leader passed in is still the chosen one.
      EXPECT_EQ(dlg.GetLeader(), c.leader);
    }
  }
}

TEST_F(LendingTest, GroupEntryWithoutAnyTeacherAsksForALeader) {
  // With no teachers the combo is empty, and OK asks for a leader even for an existing group with
  // a stored leader.
  Exec(u"UPDATE UsersTab SET Teacher=0"_s);
  VMUserGroupDlg dlg(u"Lese-AG"_s, 3, &caller);
  dialogs.Expect<VMUserGroupDlg>([this](VMUserGroupDlg& entry) {
    EXPECT_EQ(LeaderList(entry)->count(), 0);
    dialogs.ExpectMessage(kNoLeader, 1);
    ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    ScriptedDialogs::Press(entry, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(LendingTest, GroupEntryChoosesTheGivenLeaderAmongNamesakes) {
  // A second Thomas Wagner, as an import can bring in; he sorts beside the first.
  const int32_t namesake = AddUser(u"Wagner"_s, u"Thomas"_s);
  Exec(u"UPDATE UsersTab SET Teacher=1 WHERE UserID="_s + QString::number(namesake));
  VMUserGroupDlg dlg(u"Bücherei-AG"_s, namesake, &caller);
  dialogs.Expect<VMUserGroupDlg>([&](VMUserGroupDlg& entry) {
    QComboBox* leaders = LeaderList(entry);
    EXPECT_EQ(leaders->currentText(), u"Wagner, Thomas"_s);
    EXPECT_EQ(leaders->currentData().toInt(), namesake);
    // The namesake is selected by its id, not by its text: findText finds the first of the two
    // equal texts, which sits just before it.
    EXPECT_EQ(leaders->findText(u"Wagner, Thomas"_s), leaders->currentIndex() - 1);
    ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetLeader(), namesake);
}

} // namespace

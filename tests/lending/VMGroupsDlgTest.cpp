/*
 * Drives the groups dialog over the demo library and checks the database afterwards through SQL
 * helpers that flatten members, loans and group names into comparable strings. Each test queues
 * its nested dialogs and message answers with the scripted-dialog helper before pressing the
 * button that opens them; RunGroups then closes the dialog with IDCANCEL. Failures are injected
 * with SQLite triggers that raise ABORT with a marker text. The test then requires that text to be
 * shown once and the data to stay unchanged. The last test repeats a members lookup in a fresh
 * child process to check the state the program starts with.
 */
#include "LendingTest.h"

#include "app/ProgramStartState.h"

#include "catalogue/VMUserPromptDlg.h"
#include "data/engine/SqlLiterals.h"
#include "lending/VMGroupsDlg.h"
#include "lending/VMRenameDlg.h"
#include "lending/VMUserDlg.h"
#include "lending/VMUserGroupDlg.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Question texts handed to ExpectMessage as the exact prompts the dialog must show before deleting
// a group, adding, removing or regrouping.
const QString kDeleteWithLoans =
    u"Es befinden sich noch Teilnehmer mit Ausleihen in dieser Gruppe. Wenn Sie die Gruppe "
    u"löschen, werden diese Gruppenausleihen in Einzelausleihen umgewandelt."_s;
const QString kDeleteWithParticipants =
    u"Es befinden sich noch Teilnehmer in dieser Gruppe. Wollen Sie sie trotzdem löschen ?"_s;
const QString kAddAll = u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer zu der "
                        u"Gruppe hinzufügen ?"_s;
const QString kRemoveAll = u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer aus "
                           u"der Gruppe entfernen ?"_s;
const QString kRegroupAll =
    u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer umgruppieren ?"_s;
// Marker raised by every injected trigger; ExpectInjectedFailureShown only needs it to appear
// somewhere inside the shown message text.
const QString kInjectedFailure = u"eingeschleuster Fehler"_s;

QComboBox* GroupsCombo(VMGroupsDlg& dlg, int id) {
  // qobject_cast yields null when the item is not a combo box, and callers dereference the result
  // unchecked, so a wrong id crashes the test.
  return qobject_cast<QComboBox*>(dlg.GetDlgItem(id));
}
QListWidget* GroupsList(VMGroupsDlg& dlg, int id) {
  return qobject_cast<QListWidget*>(dlg.GetDlgItem(id));
}

// Chooses the entry of a combo box whose text begins with the group name and blanks (or is
// exactly the class entry).
void ChooseEntry(VMGroupsDlg& dlg, int comboId, const QString& name) {
  // The first matching entry wins; the trailing blank keeps "Lese-AG" from matching a longer name,
  // while "Schach-AG   ( Schulz, Martin )" still matches "Schach-AG".
  QComboBox* combo = GroupsCombo(dlg, comboId);
  for (int i = 0; i < combo->count(); ++i) {
    const QString text = combo->itemText(i);
    if (text == name || text.startsWith(name + u' ')) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  // On no match the failure is recorded but the test goes on with the combo's selection unchanged.
  ADD_FAILURE() << "no entry " << name.toStdString();
}

// Marks the entries of the users (by UserID) in a member list.
void MarkUsers(VMGroupsDlg& dlg, int listId, const std::vector<int32_t>& userIds) {
  QListWidget* list = GroupsList(dlg, listId);
  for (int i = 0; i < list->count(); ++i) {
    // Each item carries its UserID under Qt::UserRole; matching items are added to the selection,
    // earlier selections stay, and ids not in the list are ignored.
    const int32_t id = list->item(i)->data(Qt::UserRole).toInt();
    if (std::find(userIds.begin(), userIds.end(), id) != userIds.end())
      list->item(i)->setSelected(true);
  }
}

// The demo library's groups: 1 "Lese-AG" (members 7, 10, 13, 16, 19, 22, 25), 2 "Bücherei-AG"
// (34, 37, 40, 49, 52), 3 "Deutsch 6b" (26 to 33, each with one group loan, LendIDs 8 to 15,
// due 46416), 4 "Biologie 7a" (34 to 40).
class GroupsDlgTest : public LendingTest {
protected:
  // Runs the groups dialog; act works in it, then "Ende" closes it.
  void RunGroups(const std::function<void(VMGroupsDlg&)>& act) {
    // The handler is registered before DoModal so it runs once the dialog is up; any nested dialog
    // must be queued inside act before the button that opens it.
    VMGroupsDlg dlg(&caller);
    dialogs.Expect<VMGroupsDlg>([&](VMGroupsDlg& groups) {
      act(groups);
      ScriptedDialogs::Press(groups, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  QString Members(int32_t groupId) {
    // ifnull turns a group without members into an empty string, which tests compare with
    // QString(); otherwise ids come ascending, e.g. "7,10,13".
    return Text(u"SELECT ifnull(group_concat(UserID), '') FROM (SELECT UserID FROM GroupUsersTab "
                u"WHERE GroupID="_s +
                QString::number(groupId) + u" ORDER BY UserID)"_s);
  }
  // Loans as "LendID:GroupID:Return:Extensions", in LendID order.
  QString Loans(const QString& where) {
    // A single loan prints its missing GroupID as "-", e.g. "9:-:46300:2"; CAST writes Return as
    // an integer so the text does not depend on how it is stored.
    return Text(u"SELECT ifnull(group_concat(x, ' '), '') FROM (SELECT LendID || ':' || "
                u"ifnull(GroupID, '-') || ':' || CAST(Return AS INTEGER) || ':' || Extensions AS x "
                u"FROM LendsTab WHERE "_s +
                where + u" ORDER BY LendID)"_s);
  }
  QString GroupNames() {
    // Names come comma-joined in GroupID order, so a rename shows up in place, e.g. the ageing
    // test expects "Bücherei-AG,Lese-AG,…".
    return Text(u"SELECT group_concat(Name, ',') FROM (SELECT Name FROM GroupsTab ORDER BY "
                u"GroupID)"_s);
  }
  // The engine's message, shown once.
  void ExpectInjectedFailureShown() {
    // The ASSERT guarantees index 0 exists below; on failure it leaves only this helper, not the
    // calling test.
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(kInjectedFailure))
        << platform.messages()[0].text.toStdString();
  }
  int32_t AddGroup(const QString& name) {
    // Every added group gets leader UserID 2, and the new id is taken as the highest GroupID,
    // which relies on the insert creating the largest one.
    Exec(u"INSERT INTO GroupsTab (Name, UserID) VALUES ('"_s + name + u"', 2)"_s);
    return static_cast<int32_t>(Scalar(u"SELECT max(GroupID) FROM GroupsTab"_s));
  }
  int32_t AddClassUser(const QString& surname, const QString& className) {
    const int32_t id = AddUser(surname, u"Kim"_s);
    // "Group" is quoted because it is an SQL keyword; Quote escapes values such as "d'Art".
    Exec(u"UPDATE UsersTab SET \"Group\"="_s + SqlLiterals::Quote(className) + u" WHERE UserID="_s +
         QString::number(id));
    return id;
  }
};

TEST_F(GroupsDlgTest, ANewGroupBecomesTheGroupToChange) {
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Lese-AG"_s);
    // Queued before the button press below; the handler names the group, picks the first leader
    // entry and confirms.
    dialogs.Expect<VMUserGroupDlg>([](VMUserGroupDlg& entry) {
      ScriptedDialogs::SetText(entry, VMUserGroupDlg::kNameEdit, u"Schach-AG"_s);
      qobject_cast<QComboBox*>(entry.GetDlgItem(VMUserGroupDlg::kLeaderList))->setCurrentIndex(0);
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(groups, VMGroupsDlg::kNewGroupButton);
    EXPECT_TRUE(
        GroupsCombo(groups, VMGroupsDlg::kTargetCombo)->currentText().startsWith(u"Schach-AG "_s));
    // The new group is selected as the group to change and starts with no members listed.
    EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTargetList)->count(), 0);
    // Group entries hold the leader behind the padded name; classes stand before the groups.
    EXPECT_EQ(GroupsCombo(groups, VMGroupsDlg::kTemplateCombo)->itemText(0), u"(Klasse) 10a"_s);
    EXPECT_TRUE(GroupsCombo(groups, VMGroupsDlg::kTargetCombo)
                    ->itemText(0)
                    .endsWith(u"   ( Schulz, Martin )"_s));
  });
  // Exactly one row: the new group was stored once.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupsTab WHERE Name='Schach-AG'"_s), 1);
}

// Cases share one database and run in order, so the cancelled "Deutsch 6b" case must come before
// the one that deletes it; answer 1 keeps the group, 2 lets the deletion proceed.
TEST_F(GroupsDlgTest, DeletingAGroupAsksByParticipantsAndLoans) {
  struct Case {
    const char* what;
    QString group;
    QString question; // empty: none
    int answer;
    bool deleted;
  };
  const int32_t empty = AddGroup(u"Leere Gruppe"_s);
  // Distinct extensions and return date on loan 9 let the final check prove these values survive
  // the conversion instead of being reset.
  Exec(u"UPDATE LendsTab SET Extensions=2, Return=46300 WHERE LendID=9"_s);
  // Snapshot taken before any deletion; the end compares it with ":3:" turned into ":-:", e.g.
  // "9:3:46300:2" becomes "9:-:46300:2".
  const QString groupLoans = Loans(u"GroupID=3"_s);
  const std::vector<Case> cases = {
      {"loans, cancelled", u"Deutsch 6b"_s, kDeleteWithLoans, 1, false},
      {"loans", u"Deutsch 6b"_s, kDeleteWithLoans, 2, true},
      {"participants without loans", u"Lese-AG"_s, kDeleteWithParticipants, 2, true},
      {"no participants", u"Leere Gruppe"_s, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target combo must hold one entry per group row, so its count drops by exactly one after
    // a deletion.
    const int64_t before = Scalar(u"SELECT Count(*) FROM GroupsTab"_s);
    RunGroups([&](VMGroupsDlg& groups) {
      ChooseEntry(groups, VMGroupsDlg::kTargetCombo, c.group);
      // The empty group expects no question, so its answer is never used.
      if (!c.question.isEmpty()) dialogs.ExpectMessage(c.question, c.answer);
      ScriptedDialogs::Press(groups, VMGroupsDlg::kDeleteGroupButton);
      EXPECT_EQ(GroupsCombo(groups, VMGroupsDlg::kTargetCombo)->count(),
                before - (c.deleted ? 1 : 0));
    });
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupsTab WHERE Name="_s + SqlLiterals::Quote(c.group)),
              c.deleted ? 0 : 1);
  }
  // The loans became single loans with their due dates and extensions; the memberships went.
  QString singleLoans = groupLoans;
  singleLoans.replace(u":3:"_s, u":-:"_s);
  EXPECT_EQ(Loans(u"LendID BETWEEN 8 AND 15"_s), singleLoans);
  EXPECT_TRUE(singleLoans.contains(u"9:-:46300:2"_s));
  // Deleting a group also removed its rows in GroupUsersTab, for groups with and without loans.
  EXPECT_EQ(Members(3), QString());
  EXPECT_EQ(Members(1), QString());
  EXPECT_EQ(Members(empty), QString());
}

TEST_F(GroupsDlgTest, AFailedDeletionChangesNothing) {
  // Any deletion from GroupsTab aborts, so the dialog's attempt fails after the confirmation below
  // was answered with 2.
  Exec(u"CREATE TRIGGER KeepGroups BEFORE DELETE ON GroupsTab BEGIN SELECT RAISE(ABORT, '"_s +
       kInjectedFailure + u"'); END"_s);
  const QString loans = Loans(u"GroupID=3"_s);
  const QString members = Members(3);
  // Answers the error message the engine shows, which is not scripted through ExpectMessage.
  platform.queueMessageAnswer(IDOK);
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Deutsch 6b"_s);
    dialogs.ExpectMessage(kDeleteWithLoans, 2);
    ScriptedDialogs::Press(groups, VMGroupsDlg::kDeleteGroupButton);
  });
  ExpectInjectedFailureShown();
  // Loans still booked to group 3 and unchanged members mean the loan conversion was undone
  // together with the failed deletion.
  EXPECT_EQ(Loans(u"GroupID=3"_s), loans);
  EXPECT_EQ(Members(3), members);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupsTab WHERE GroupID=3"_s), 1);
}

// Regrouping from "Biologie 7a" (4) into "Bücherei-AG" (2): user 34 belongs to both, 35 only to
// the template; both hold loans booked to the template.
class RegroupTest : public GroupsDlgTest {
protected:
  RegroupTest() {
    // Loan 8 gets Extensions=1 so the checks can see extensions kept when the loan moves to the
    // target group.
    Exec(u"UPDATE LendsTab SET GroupID=4, UserID=34, Extensions=1 WHERE LendID=8"_s);
    Exec(u"UPDATE LendsTab SET GroupID=4, UserID=35 WHERE LendID=9"_s);
  }
  void Regroup(const std::vector<int32_t>& marked) {
    RunGroups([&](VMGroupsDlg& groups) {
      ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, u"Biologie 7a"_s);
      ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Bücherei-AG"_s);
      MarkUsers(groups, VMGroupsDlg::kTemplateList, marked);
      // Only with nothing marked does the dialog ask whether to regroup everyone; answer 2
      // confirms.
      if (marked.empty()) dialogs.ExpectMessage(kRegroupAll, 2);
      ScriptedDialogs::Press(groups, VMGroupsDlg::kRegroupButton);
    });
  }
};

TEST_F(RegroupTest, MovesMembershipsAndGroupLoans) {
  Regroup({34, 35});
  // User 34, already in "Bücherei-AG", is listed there once; 35 joins, and both leave the template
  // group.
  EXPECT_EQ(Members(4), u"36,37,38,39,40"_s);
  EXPECT_EQ(Members(2), u"34,35,37,40,49,52"_s);
  // Both loans are rebooked to group 2 with their return date and extensions unchanged.
  EXPECT_EQ(Loans(u"LendID IN (8, 9)"_s), u"8:2:46416:1 9:2:46416:0"_s);
}

TEST_F(RegroupTest, NothingMarkedMovesEveryone) {
  Regroup({});
  EXPECT_EQ(Members(4), QString());
  EXPECT_EQ(Members(2), u"34,35,36,37,38,39,40,49,52"_s);
  // With everyone moved, no loan stays booked to the template group.
  EXPECT_EQ(Loans(u"GroupID=4"_s), QString());
}

TEST_F(RegroupTest, AFailureInTheMiddleChangesNothing) {
  // The trigger aborts only when the loan of user 35 changes group, so the regroup fails partway;
  // the checks require that nothing moved, not even user 34's membership or loan.
  Exec(u"CREATE TRIGGER KeepLoans BEFORE UPDATE OF GroupID ON LendsTab WHEN OLD.UserID=35 "
       u"BEGIN SELECT RAISE(ABORT, '"_s +
       kInjectedFailure + u"'); END"_s);
  platform.queueMessageAnswer(IDOK);
  Regroup({34, 35});
  ExpectInjectedFailureShown();
  EXPECT_EQ(Members(4), u"34,35,36,37,38,39,40"_s);
  EXPECT_EQ(Members(2), u"34,37,40,49,52"_s);
  EXPECT_EQ(Loans(u"LendID IN (8, 9)"_s), u"8:4:46416:1 9:4:46416:0"_s);
}

// Each case leaves a needed choice empty or invalid: no target, no template, a class as regroup
// source, or the same group twice.
TEST_F(GroupsDlgTest, MissingOrWrongChoicesAreRefused) {
  struct Case {
    int button;
    QString templateEntry; // empty: none chosen
    QString target;
    QString notice;
  };
  const std::vector<Case> cases = {
      {VMGroupsDlg::kRegroupButton,
       u"Lese-AG"_s,
       {},
       u"Bitte wählen Sie zuerst die Gruppe aus, in die Sie Teilnehmer umgruppieren möchten (die "
       u"zu verändernde Gruppe) !"_s},
      {VMGroupsDlg::kRegroupButton,
       {},
       u"Lese-AG"_s,
       u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer umgruppieren möchten (die "
       u"Gruppen-Vorlage) !"_s},
      {VMGroupsDlg::kRegroupButton, u"(Klasse) 5a"_s, u"Lese-AG"_s,
       u"Aus Klassen können Teilnehmer nicht umgruppiert werden !"_s},
      {VMGroupsDlg::kRegroupButton, u"Lese-AG"_s, u"Lese-AG"_s,
       u"Die Gruppen-Vorlage und die zu verändernde Gruppe müssen sich unterscheiden !"_s},
      {VMGroupsDlg::kAddButton,
       {},
       u"Lese-AG"_s,
       u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer hinzufügen möchten (die "
       u"Gruppen-Vorlage) !"_s},
      {VMGroupsDlg::kAddButton,
       u"(Klasse) 5a"_s,
       {},
       u"Bitte wählen Sie zuerst die Gruppe aus, zu der Sie Teilnehmer hinzufügen möchten (die zu "
       u"verändernde Gruppe) !"_s},
      {VMGroupsDlg::kRemoveButton,
       u"Lese-AG"_s,
       {},
       u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer entfernen möchten (die zu "
       u"verändernde Gruppe) !"_s},
      {VMGroupsDlg::kEnterUsersButton,
       u"Lese-AG"_s,
       {},
       u"Bitte wählen Sie zuerst die Gruppe aus, deren Zusammensetzung Sie verändern möchten !"_s},
      {VMGroupsDlg::kEditGroupButton,
       u"Lese-AG"_s,
       {},
       u"Wählen Sie zuerst die Gruppe aus, die Sie editieren möchten !"_s},
      {VMGroupsDlg::kDeleteGroupButton,
       u"Lese-AG"_s,
       {},
       u"Wählen Sie zuerst die Gruppe aus, die Sie löschen wollen !"_s},
  };
  const QString before = Members(1) + u'|' + GroupNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice.toStdString());
    RunGroups([&](VMGroupsDlg& groups) {
      if (!c.templateEntry.isEmpty())
        ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, c.templateEntry);
      if (!c.target.isEmpty()) ChooseEntry(groups, VMGroupsDlg::kTargetCombo, c.target);
      // Users are marked so a refusal cannot come from an empty marking; with no template chosen
      // the list is empty and nothing gets marked.
      MarkUsers(groups, VMGroupsDlg::kTemplateList, {7, 8});
      // Answer 1 acknowledges the notice.
      dialogs.ExpectMessage(c.notice, 1);
      ScriptedDialogs::Press(groups, c.button);
    });
  }
  // After all refusals, Lese-AG's members and every group name are as before.
  EXPECT_EQ(Members(1) + u'|' + GroupNames(), before);
}

TEST_F(GroupsDlgTest, RemovingKeepsParticipantsWithGroupLoans) {
  // Loans 8 and 9 still tie users 26 and 27 to the group, which is why the notice counts 2.
  Exec(u"DELETE FROM LendsTab WHERE LendID=10"_s); // user 28 has no loan left
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Deutsch 6b"_s);
    MarkUsers(groups, VMGroupsDlg::kTargetList, {26, 27, 28});
    dialogs.ExpectMessage(u"2 Benutzer haben noch Medien innerhalb dieser Gruppe ausgeliehen und "
                          u"können deshalb nicht aus der Gruppe entfernt werden."_s,
                          1);
    ScriptedDialogs::Press(groups, VMGroupsDlg::kRemoveButton);
    // Only user 28 left the list: 8 members became 7.
    EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTargetList)->count(), 7);
  });
  EXPECT_EQ(Members(3), u"26,27,29,30,31,32,33"_s);

  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Lese-AG"_s);
    // Nothing marked: the dialog asks whether to remove all, and answer 2 agrees; Lese-AG has no
    // group loans, so everyone goes.
    dialogs.ExpectMessage(kRemoveAll, 2);
    ScriptedDialogs::Press(groups, VMGroupsDlg::kRemoveButton);
  });
  EXPECT_EQ(Members(1), QString());
}

TEST_F(GroupsDlgTest, AClassAddsOnlyItsOwnMembersOnce) {
  struct Case {
    QString className;
    std::vector<QString> members;    // stored class texts that are this class
    std::vector<QString> nonMembers; // stored class texts that are not
  };
  const std::vector<Case> cases = {
      {u"d'Art"_s, {u"d'Art"_s, u"D'ART"_s, u" d'art "_s}, {u"d Art"_s, u"d'Arte"_s, u"dArt"_s}},
      {u"Q1"_s, {u"Q1"_s, u"q1"_s}, {u"Q10"_s, u"Q"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className.toStdString());
    const int32_t target = AddGroup(u"Kurs "_s + c.className.left(1));
    std::vector<int32_t> expected;
    // One counter over members and non-members keeps surnames distinct within a case.
    int n = 0;
    for (const QString& stored : c.members)
      expected.push_back(AddClassUser(u"Mitglied"_s + QString::number(++n), stored));
    for (const QString& stored : c.nonMembers)
      AddClassUser(u"Fremd"_s + QString::number(++n), stored);
    // The first member is in the group already.
    Exec(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES ("_s + QString::number(target) +
         u", "_s + QString::number(expected.front()) + u")"_s);
    RunGroups([&](VMGroupsDlg& groups) {
      ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, u"(Klasse) "_s + c.className);
      ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Kurs "_s + c.className.left(1));
      // The class list shows only the users whose stored class matches, non-members left out.
      EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTemplateList)->count(),
                static_cast<int>(expected.size()));
      dialogs.ExpectMessage(kAddAll, 2);
      ScriptedDialogs::Press(groups, VMGroupsDlg::kAddButton);
      // All class members are added but the one already in the group appears once, so the list
      // equals the expected count.
      EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTargetList)->count(),
                static_cast<int>(expected.size()));
    });
    QStringList ids;
    for (const int32_t id : expected)
      ids << QString::number(id);
    EXPECT_EQ(Members(target), ids.join(u','));
  }
}

TEST_F(GroupsDlgTest, AllOf1200MarkedEntriesAreAdded) {
  // Inserts 1200 users into class Jg12 with user codes 5001 to 6200.
  Exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1200) "
       u"INSERT INTO UsersTab (UserCode, Surname, Name, \"Group\", Status, Permission, Teacher, "
       u"CardExemplar) SELECT 5000+i, 'Schüler' || i, 'Max', 'Jg12', 1, 1, 0, 0 FROM n"_s);
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, u"(Klasse) Jg12"_s);
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Lese-AG"_s);
    GroupsList(groups, VMGroupsDlg::kTemplateList)->selectAll();
    ScriptedDialogs::Press(groups, VMGroupsDlg::kAddButton);
  });
  // The 1200 marked users plus Lese-AG's 7 existing members give 1207.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupUsersTab WHERE GroupID=1"_s), 1207);
}

TEST_F(GroupsDlgTest, ClassEntriesStayRightAfterANewUserWithANewClass) {
  SetConfig(u"User_Group"_s, DbValue(true));
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, u"(Klasse) 6a"_s);
    // The first form saves a new user in a class not listed yet; the second form is cancelled,
    // which ends the entry of new users.
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, u"Abel"_s);
      ScriptedDialogs::SetText(form, VMUserDlg::kNameEdit, u"Ada"_s);
      ScriptedDialogs::SetText(form, VMUserDlg::kGroupEdit, u"1a"_s);
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
    ScriptedDialogs::Press(groups, VMGroupsDlg::kNewUsersButton);
    // After the new class 1a appears, choosing "6a" and "5b" must still list exactly those
    // classes' users, so the combo entries did not shift against their classes.
    for (const QString& className : {u"6a"_s, u"5b"_s}) {
      ChooseEntry(groups, VMGroupsDlg::kTemplateCombo, u"(Klasse) "_s + className);
      EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTemplateList)->count(),
                Scalar(u"SELECT Count(*) FROM UsersTab WHERE \"Group\"='"_s + className + u"'"_s))
          << className.toStdString();
    }
  });
  // The new user was stored once, in class 1a.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab WHERE \"Group\"='1a'"_s), 1);
}

TEST_F(GroupsDlgTest, EnteredUsersJoinOnce) {
  RunGroups([&](VMGroupsDlg& groups) {
    ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Lese-AG"_s);
    // Card numbers are the user code and the card digit: users 8 and 7 (a member already), 8 again.
    for (const QString& card : {u"+000080"_s, u"+000070"_s, u"+000080"_s}) {
      // One prompt per card number, captured by value so each handler keeps its own text.
      dialogs.Expect<VMUserPromptDlg>([card](VMUserPromptDlg& prompt) {
        ScriptedDialogs::SetText(prompt, VMUserPromptDlg::kCodeEdit, card);
      });
    }
    // The final prompt is cancelled, which ends the entry loop.
    dialogs.Expect<VMUserPromptDlg>(
        [](VMUserPromptDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
    ScriptedDialogs::Press(groups, VMGroupsDlg::kEnterUsersButton);
    // Seven members plus user 8 once give 8; user 7 and the repeated 8 were not added again.
    EXPECT_EQ(GroupsList(groups, VMGroupsDlg::kTargetList)->count(), 8);
  });
  EXPECT_EQ(Members(1), u"7,8,10,13,16,19,22,25"_s);
}

// Ageing: 5a becomes 6a while 6a becomes 7a, and two groups swap names.
class AgeGroupsTest : public GroupsDlgTest {
protected:
  AgeGroupsTest() {
    // Two more groups, ids 5 and 6, so renames chain into names still in use: "5a" becomes "6a"
    // while "6a" still exists.
    AddGroup(u"5a"_s);
    AddGroup(u"6a"_s);
  }
  void Age() {
    RunGroups([&](VMGroupsDlg& groups) {
      dialogs.Expect<VMRenameDlg>([](VMRenameDlg& rename) {
        auto* list = qobject_cast<QListWidget*>(rename.GetDlgItem(VMRenameDlg::kList));
        const std::vector<std::pair<QString, QString>> names = {
            {u"5a"_s, u"6a"_s},
            {u"6a"_s, u"7a"_s},
            {u"Lese-AG"_s, u"Bücherei-AG"_s},
            {u"Bücherei-AG"_s, u"Lese-AG"_s},
            {u"Deutsch 6b"_s, u"Deutsch 7b"_s},
            {u"Biologie 7a"_s, u"Biologie 8a"_s}};
        for (const auto& [from, to] : names) {
          // Exact match with an asserted single hit; a failed ASSERT leaves the handler before the
          // confirming press.
          const QList<QListWidgetItem*> found = list->findItems(from, Qt::MatchExactly);
          ASSERT_EQ(found.size(), 1) << from.toStdString();
          list->setCurrentItem(found.first());
          ScriptedDialogs::SetText(rename, VMRenameDlg::kNewNameEdit, to);
          ScriptedDialogs::Press(rename, VMRenameDlg::kTakeButton);
        }
        ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
      });
      ScriptedDialogs::Press(groups, VMGroupsDlg::kAgeGroupsButton);
    });
  }
};

TEST_F(AgeGroupsTest, EveryGroupGetsItsNewName) {
  const QString members = Members(1) + u'|' + Members(2);
  Age();
  // In GroupID order: the two AGs swapped names, then 3 to 6 carry their new names.
  EXPECT_EQ(GroupNames(), u"Bücherei-AG,Lese-AG,Deutsch 7b,Biologie 8a,6a,7a"_s);
  // Renaming changes names only; the members of groups 1 and 2 keep their group ids.
  EXPECT_EQ(Members(1) + u'|' + Members(2), members);
  // No name containing "ReNaMe" in any letter case remains after renaming.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupsTab WHERE Name LIKE '%ReNaMe%'"_s), 0);
}

TEST_F(AgeGroupsTest, AFailureInTheSecondPassKeepsEveryOldName) {
  const QString names = GroupNames();
  // Aborts only when some name becomes "7a"; the check requires every name, including ones already
  // changed, to be back.
  Exec(u"CREATE TRIGGER NoSeventh BEFORE UPDATE OF Name ON GroupsTab WHEN NEW.Name='7a' "
       u"BEGIN SELECT RAISE(ABORT, '"_s +
       kInjectedFailure + u"'); END"_s);
  platform.queueMessageAnswer(IDOK);
  Age();
  ExpectInjectedFailureShown();
  EXPECT_EQ(GroupNames(), names);
}

} // namespace

// Runs in a fresh process of the test program: the values as the process starts, then the
// program's own start routine, then the groups dialog over the demo library. Choosing "Lese-AG"
// lists its seven members, with no message (an empty conjunction at start made the members'
// query "WHERE ID IN (...)" fail).
TEST(GroupsDlgStartDeathTest, ListsTheMembersOfAGroupRightAfterTheStart) {
  // The threadsafe style starts the child by re-running the test program, giving the fresh process
  // this test needs; the old style is restored at the end.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The dialog and the library go before the process ends.
  const auto listsMembers = [] {
    // Checked before SetProgramStartState so it sees the value as the process starts; a mismatch
    // is printed and the child exits with code 1.
    if (CurrentConjunction() != kConjunctionAnd) {
      std::cerr << "conjunction at start: '" << CurrentConjunction().toStdString() << "'\n";
      return false;
    }
    SetProgramStartState();
    FakePlatform platform;
    ScriptedDialogs dialogs;
    ProgramDatabase library{BundledDatabase(BundledKind::Demo)};
    VMDialog caller{1, 900, nullptr};
    int members = -1;
    VMGroupsDlg dlg(&caller);
    dialogs.Expect<VMGroupsDlg>([&](VMGroupsDlg& groups) {
      ChooseEntry(groups, VMGroupsDlg::kTargetCombo, u"Lese-AG"_s);
      members = static_cast<int>(GroupsList(groups, VMGroupsDlg::kTargetList)->count());
      ScriptedDialogs::Press(groups, IDCANCEL);
    });
    dlg.DoModal();
    // Messages and the member count go to stderr so a failing child shows why.
    for (const FakePlatform::Message& message : platform.messages())
      std::cerr << "message: " << message.text.toStdString() << "\n";
    std::cerr << "members listed: " << members << "\n";
    // Success needs the seven Lese-AG members listed and no message shown.
    return members == 7 && platform.messages().empty();
  };
  // _Exit: the application object of the child process is never torn down, so the leak check at
  // exit would report Qt's windowing data.
  EXPECT_EXIT(std::_Exit(listsMembers() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

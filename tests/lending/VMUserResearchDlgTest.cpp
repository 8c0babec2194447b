/*
 * Tests the user research dialog VMUserResearchDlg against the demo library. It covers searches by
 * surname, loans, group and update-date range, the row limit, lookup by card code, editing and
 * adding users from the list, and deleting marked users with their refusal checks. It also covers
 * equalizing update dates, ageing classes through VMRenameDlg, and exporting to a database file.
 * The fixture runs the dialog modally around a handler, reads the listed UserIDs, marks rows
 * through the selection model, and compares against SQL over UsersTab. Subfixtures add pending
 * card print jobs for the deletion tests and a temporary folder for export targets.
 */
#include "LendingTest.h"

#include "app/ProgramStartState.h"
#include "lending/VMRenameDlg.h"
#include "lending/VMUserDlg.h"
#include "lending/VMUserExportDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "support/TempDir.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMInputDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The demo library: users 36 and 43 have single loans, 30 only a group loan (group 3), 3 leads
// the "Lese-AG", 59 wrote an abstract, 1 is the system administrator; 10, 11, 14 and 22 have
// none of these.
class UserResearchTest : public LendingTest {
protected:
  UserResearchTest() {
    // A known column layout is stored, so a test can check that a changed column width is written
    // back when the dialog closes.
    SetConfig(u"List_UserBase"_s, DbValue(u"70s90,71s80,98s60,78s40,82s60,85s60,87s70,"_s));
  }

  // Runs the dialog; act works in it, then "Ende" closes it.
  void RunResearch(const std::function<void(VMUserResearchDlg&)>& act) {
    VMUserResearchDlg dlg(&caller);
    dialogs.Expect<VMUserResearchDlg>([&](VMUserResearchDlg& research) {
      act(research);
      ScriptedDialogs::Press(research, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }

  template <class T> static T* Control(VMDialog& dlg, int id) {
    return qobject_cast<T*>(dlg.GetDlgItem(id));
  }
  // The UserIDs of the list rows (or only the marked ones), ascending; "-" for none.
  static QString Listed(VMUserResearchDlg& dlg, bool markedOnly = false) {
    const ResultListModel* model = dlg.List()->Model();
    QList<int64_t> ids;
    for (int row = 0; row < model->RowCount(); ++row) {
      // A row counts as marked when its whole row is selected in the list's selection model.
      if (markedOnly && !dlg.List()->selectionModel()->isRowSelected(row, QModelIndex())) continue;
      ids.append(model->ItemData(row));
    }
    // Sorting makes the result independent of the list's own row order.
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (const int64_t id : ids)
      texts.append(QString::number(id));
    return texts.isEmpty() ? u"-"_s : texts.join(u',');
  }
  // Adds each user's row to the selection, keeping rows already marked; an id that is not listed
  // fails the assertion and ends the marking there.
  static void Mark(VMUserResearchDlg& dlg, const QList<int32_t>& userIds) {
    const ResultListModel* model = dlg.List()->Model();
    for (const int32_t id : userIds) {
      const int row = model->FindItemData(id);
      ASSERT_GE(row, 0) << id;
      dlg.List()->selectionModel()->select(model->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // Searches the users updated from the earliest update date on: every user.
  static void ListEveryone(VMUserResearchDlg& dlg) {
    // The scan starts at entry 1 and keeps the entry with the smallest date in its item data.
    auto* from = Control<QComboBox>(dlg, VMUserResearchDlg::kFromCombo);
    int earliest = 1;
    for (int i = 1; i < from->count(); ++i) {
      if (from->itemData(i).toDate() < from->itemData(earliest).toDate()) earliest = i;
    }
    from->setCurrentIndex(earliest);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kSearchButton);
    // The demo library has 66 users, the number the count field shows in TheSearchListsItsUsers.
    ASSERT_EQ(dlg.List()->Model()->RowCount(), 66);
  }
  static void Search(VMUserResearchDlg& dlg, const QString& surname, Qt::CheckState loans) {
    ScriptedDialogs::SetText(dlg, VMUserResearchDlg::kSurnameEdit, surname);
    // Checked requires a loan and PartiallyChecked leaves loans out of the condition, as the tests
    // use them.
    Control<QCheckBox>(dlg, VMUserResearchDlg::kLoansCheck)->setCheckState(loans);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kSearchButton);
  }
  // The users of a condition in SQLite's own dialect, ascending; "-" for none.
  QString Expected(const QString& condition) {
    // group_concat over the ordered subquery gives the same comma list as Listed, and coalesce
    // turns no rows into "-". condition is spliced in as raw SQL.
    return Text(u"SELECT coalesce(group_concat(UserID, ','), '-') FROM (SELECT UserID FROM "
                u"UsersTab WHERE "_s +
                condition + u" ORDER BY UserID)"_s);
  }
  QString Found(VMUserResearchDlg& dlg) {
    return Control<QLineEdit>(dlg, VMUserResearchDlg::kFoundEdit)->text();
  }
};

TEST_F(UserResearchTest, TheSearchListsItsUsers) {
  RunResearch([&](VMUserResearchDlg& dlg) {
    // Before any search the list is empty and the found count is 0; a search with no criteria
    // lists nobody.
    EXPECT_EQ(Listed(dlg), u"-"_s);
    EXPECT_EQ(Found(dlg), u"0"_s);
    EXPECT_EQ(Control<QLineEdit>(dlg, VMUserResearchDlg::kUserCountEdit)->text(), u"66"_s);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kSearchButton);
    EXPECT_EQ(Listed(dlg), u"-"_s);

    Search(dlg, QString(), Qt::Checked);
    EXPECT_EQ(Listed(dlg), Expected(u"UserID IN (SELECT UserID FROM LendsTab)"_s));
    EXPECT_EQ(Found(dlg).toInt(), dlg.List()->Model()->RowCount());

    // With the Or radio either the surname or a loan is enough to match.
    Control<QRadioButton>(dlg, VMUserResearchDlg::kOrRadio)->setChecked(true);
    Search(dlg, u"Meier"_s, Qt::Checked);
    EXPECT_EQ(Listed(dlg),
              Expected(u"Surname='Meier' OR UserID IN (SELECT UserID FROM LendsTab)"_s));

    // A group alone.
    Control<QRadioButton>(dlg, VMUserResearchDlg::kAndRadio)->setChecked(true);
    auto* groups = Control<QComboBox>(dlg, VMUserResearchDlg::kGroupCombo);
    EXPECT_EQ(groups->itemText(0), u"(alle)"_s);
    groups->setCurrentIndex(groups->findText(u"Lese-AG"_s));
    Search(dlg, QString(), Qt::PartiallyChecked);
    EXPECT_EQ(Listed(dlg), u"7,10,13,16,19,22,25"_s);
    groups->setCurrentIndex(0);

    // The same day in both update lists.
    auto* from = Control<QComboBox>(dlg, VMUserResearchDlg::kFromCombo);
    auto* to = Control<QComboBox>(dlg, VMUserResearchDlg::kToCombo);
    EXPECT_EQ(from->currentText(), u"ab Anfang"_s);
    EXPECT_EQ(to->currentText(), u"bis Ende"_s);
    // From and to set to the same day list exactly the users updated on that day; the test
    // compares with day number 46247 after CAST drops the time fraction.
    from->setCurrentIndex(from->findText(u"ab 13.08.2026"_s));
    to->setCurrentIndex(to->findText(u"bis 13.08.2026"_s));
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kSearchButton);
    EXPECT_EQ(Listed(dlg), Expected(u"CAST(Actualized AS INTEGER)=46247"_s));
    EXPECT_NE(Listed(dlg), u"-"_s);
  });
}

TEST_F(UserResearchTest, AtMostTheSetNumberOfRows) {
  // 250 matches over a limit of 200 bring a message with both numbers, 200 rows, and a found count
  // of 200, not 250.
  for (int i = 0; i < 250; ++i)
    AddUser(u"Viele"_s, QString::number(i));
  SetConfig(u"Misc_UBaseMaxItems"_s, DbValue(int16_t(200)));
  RunResearch([&](VMUserResearchDlg& dlg) {
    dialogs.ExpectMessage(
        u"Es wurden 250 Benutzer gefunden, es werden davon aber nur 200 angezeigt."_s, 1);
    Search(dlg, u"Viele"_s, Qt::PartiallyChecked);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 200);
    EXPECT_EQ(Found(dlg), u"200"_s);
  });
}

TEST_F(UserResearchTest, ShowByCode) {
  // User 7 gets code 5000 and exemplar 3. "50003" without the plus beeps. " +050003 " is trimmed
  // and finds user 7. "+999990" matches no user. "+050002" differs in its last digit from the
  // stored exemplar 3, and the card is refused as invalid.
  Exec(u"UPDATE UsersTab SET UserCode=5000, CardExemplar=3 WHERE UserID=7"_s);
  const struct {
    QString typed;
    QString message; // "" for none
    QString listed;
    bool beeps;
  } cases[] = {
      {u"50003"_s, QString(), u"-"_s, true},
      {u" +050003 "_s, QString(), u"7"_s, false},
      {u"+999990"_s, u"Es gibt keinen Benutzer mit diesem Code !"_s, u"-"_s, false},
      {u"+050002"_s, u"Dieser Benutzerausweis ist ungültig !"_s, u"-"_s, false},
  };
  for (const auto& test : cases) {
    // Beeps are counted as a difference, since records of earlier rounds are not cleared.
    const auto beeps =
        std::count(platform.beeps().begin(), platform.beeps().end(), unsigned{MB_ICONEXCLAMATION});
    RunResearch([&](VMUserResearchDlg& dlg) {
      dialogs.Expect<VMInputDlg>([&](VMInputDlg& input) {
        ScriptedDialogs::SetText(input, VMInputDlg::kEdit, test.typed);
        ScriptedDialogs::Press(input, IDOK);
      });
      if (!test.message.isEmpty()) dialogs.ExpectMessage(test.message, 1);
      ScriptedDialogs::Press(dlg, VMUserResearchDlg::kShowByCodeButton);
      EXPECT_EQ(Listed(dlg), test.listed) << test.typed.toStdString();
    });
    EXPECT_EQ(
        std::count(platform.beeps().begin(), platform.beeps().end(), unsigned{MB_ICONEXCLAMATION}) -
            beeps,
        test.beeps ? 1 : 0)
        << test.typed.toStdString();
  }
}

TEST_F(UserResearchTest, EditedRowsAreRefreshedUntilCancel) {
  RunResearch([&](VMUserResearchDlg& dlg) {
    // Edit opens a form for each marked user in turn. The first is stored with a new surname and
    // the second is cancelled, and only the stored row is refreshed.
    Search(dlg, u"Vogel"_s, Qt::PartiallyChecked);
    Mark(dlg, {11, 18});
    dialogs.Expect<VMUserDlg>([&](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, u"Vogelsang"_s);
      dialogs.ExpectMessage(u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s, 1);
      // The next user's form comes after the question.
      dialogs.Expect<VMUserDlg>([](VMUserDlg& next) { ScriptedDialogs::Press(next, IDCANCEL); });
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kEditButton);
    const ResultListModel* model = dlg.List()->Model();
    EXPECT_EQ(model->ItemText(model->FindItemData(11), 0), u"Vogelsang"_s);
    EXPECT_EQ(model->ItemText(model->FindItemData(18), 0), u"Vogel"_s);
    // The stored row loses its mark; the one left by "Abbruch" keeps it.
    EXPECT_EQ(Listed(dlg, true), u"18"_s);
  });
  EXPECT_EQ(Text(u"SELECT Surname FROM UsersTab WHERE UserID=11"_s), u"Vogelsang"_s);
  EXPECT_EQ(Text(u"SELECT Surname FROM UsersTab WHERE UserID=18"_s), u"Vogel"_s);
}

// A new user entered from the dialog raises the user count to 67, adds today's update date to the
// to-list, and queues one card, all without a new search. The widened column is saved when the
// dialog closes.
TEST_F(UserResearchTest, NewUsersCountAndTheColumnsAreStoredAtTheEnd) {
  RunResearch([&](VMUserResearchDlg& dlg) {
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, u"Tanaka"_s);
      ScriptedDialogs::SetText(form, VMUserDlg::kNameEdit, u"Lena"_s);
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kNewUserButton);
    EXPECT_EQ(Control<QLineEdit>(dlg, VMUserResearchDlg::kUserCountEdit)->text(), u"67"_s);
    // The new user's update day (today) is offered.
    EXPECT_GE(Control<QComboBox>(dlg, VMUserResearchDlg::kToCombo)->findText(u"bis 14.09.2026"_s),
              0);
    // The list is not searched again.
    EXPECT_EQ(Listed(dlg), u"-"_s);
    dlg.List()->setColumnWidth(0, 150);
  });
  EXPECT_EQ(PendingCards(static_cast<int32_t>(
                Scalar(u"SELECT UserID FROM UsersTab WHERE Surname='Tanaka'"_s))),
            1);
  // The first entry of the column setting now carries 150, the width just set on column 0.
  EXPECT_TRUE(Text(u"SELECT List_UserBase FROM ConfigTab"_s).startsWith(u"70s150,"_s));
}

TEST_F(UserResearchTest, ActionsOnRowsBeepWithoutRows) {
  // Edit and delete with no rows listed beep once each and delete nothing.
  RunResearch([&](VMUserResearchDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kEditButton);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kDeleteButton);
  });
  EXPECT_EQ(platform.beeps().size(), 2u);
  EXPECT_EQ(Scalar(u"SELECT count(*) FROM UsersTab"_s), 66);
}

class DeleteUsersTest : public UserResearchTest {
protected:
  DeleteUsersTest() {
    // Every user gets one pending card print job, so a test can see whether deleting a user also
    // removes the user's job.
    Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) SELECT UserID, LayoutID FROM UsersTab, "
         u"LayoutsTab WHERE FormID=2"_s);
  }
  // Lists every user, marks the users, deletes them; answer is the button of the question.
  void DeleteMarked(const QList<int32_t>& userIds, const std::function<void()>& expectChecks,
                    const std::function<void(VMUserResearchDlg&)>& after) {
    // The confirm question is answered 2; expectChecks then queues the messages of the per-user
    // checks, and after inspects the dialog once the delete has returned.
    RunResearch([&](VMUserResearchDlg& dlg) {
      ListEveryone(dlg);
      Mark(dlg, userIds);
      dialogs.ExpectMessage(u"Wollen Sie wirklich "_s + QString::number(userIds.size()) +
                                u" Benutzer löschen ?"_s,
                            2);
      expectChecks();
      ScriptedDialogs::Press(dlg, VMUserResearchDlg::kDeleteButton);
      after(dlg);
    });
  }
  bool Exists(int32_t userId) {
    return Scalar(u"SELECT count(*) FROM UsersTab WHERE UserID="_s + QString::number(userId)) > 0;
  }
};

// Becker, Schulze and Walter in list order; Ella Schulze has a single loan.
TEST_F(DeleteUsersTest, ARefusedUserStaysMarkedAndTheOthersGo) {
  // The refused user 36 stays listed and marked, and keeps the card. Users 10 and 22 leave both
  // the list and the table, along with their cards, and both counts drop from 66 to 64.
  DeleteMarked(
      {10, 36, 22},
      [&] {
        dialogs.ExpectMessage(u"Der Benutzer 'Ella Schulze' hat (durch Einzelausleihe) noch Medien "
                              u"ausgeliehen und kann deshalb nicht gelöscht werden !"_s,
                              1);
      },
      [&](VMUserResearchDlg& dlg) {
        EXPECT_EQ(Listed(dlg, true), u"36"_s);
        EXPECT_EQ(dlg.List()->Model()->FindItemData(10), -1);
        EXPECT_EQ(dlg.List()->Model()->FindItemData(22), -1);
        EXPECT_EQ(Found(dlg), u"64"_s);
        EXPECT_EQ(Control<QLineEdit>(dlg, VMUserResearchDlg::kUserCountEdit)->text(), u"64"_s);
      });
  EXPECT_FALSE(Exists(10));
  EXPECT_FALSE(Exists(22));
  EXPECT_TRUE(Exists(36));
  EXPECT_EQ(PendingCards(10) + PendingCards(22), 0);
  EXPECT_EQ(PendingCards(36), 1);
}

TEST_F(DeleteUsersTest, EachCheckRefusesWithItsText) {
  const std::pair<int32_t, QString> refusals[] = {
      {30, u"Der Benutzer 'Clara Peters' hat (innerhalb von Gruppen) noch Medien ausgeliehen und "
           u"kann deshalb nicht gelöscht werden !"_s},
      {3, u"Der Benutzer 'Anja Krüger' ist noch Leiter der Gruppe 'Lese-AG'. Bevor er gelöscht "
          u"werden kann, muss die Gruppe einen anderen Leiter zugewiesen bekommen oder ebenfalls "
          u"gelöscht werden."_s},
      {59, u"Der Benutzer 'Jonas Peters' hat Abstracts zu Medientiteln eingegeben, welche "
           u"akzeptiert oder gelöscht werden müssen bevor der Benutzer gelöscht werden kann !"_s},
  };
  // Each user is refused by a different check with its own text, and stays in the table and marked
  // in the list, with the pending card.
  for (const auto& [userId, message] : refusals) {
    DeleteMarked(
        {userId}, [&, message = message] { dialogs.ExpectMessage(message, 1); },
        [&, userId = userId](VMUserResearchDlg& dlg) {
          EXPECT_EQ(Listed(dlg, true), QString::number(userId));
        });
    EXPECT_TRUE(Exists(userId));
    EXPECT_EQ(PendingCards(userId), 1);
  }
}

TEST_F(DeleteUsersTest, AnAdministratorAnsweredNoStays) {
  // The administrator question is answered 1, so user 1 and the card stay.
  DeleteMarked(
      {1},
      [&] {
        dialogs.ExpectMessage(u"Der Benutzer 'Sabine Berger' hat Systembetreuer-Status. Wollen Sie "
                              u"ihn wirklich löschen ?"_s,
                              1);
      },
      [](VMUserResearchDlg&) {});
  EXPECT_TRUE(Exists(1));
  EXPECT_EQ(PendingCards(1), 1);
}

TEST_F(DeleteUsersTest, AFailedDeleteKeepsUserCardsAndRow) {
  // The trigger aborts the delete of user 11 only. The SQL error reaches a platform message,
  // answered from the queue, and user 14 is still deleted along with the card.
  Exec(u"CREATE TRIGGER KeepEleven BEFORE DELETE ON UsersTab WHEN OLD.UserID=11 BEGIN SELECT "
       u"RAISE(ABORT, 'eingeschleuster Fehler'); END"_s);
  platform.queueMessageAnswer(IDOK);
  DeleteMarked(
      {11, 14}, [] {},
      [&](VMUserResearchDlg& dlg) {
        EXPECT_NE(dlg.List()->Model()->FindItemData(11), -1);
        EXPECT_EQ(dlg.List()->Model()->FindItemData(14), -1);
      });
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"eingeschleuster Fehler"_s));
  EXPECT_TRUE(Exists(11));
  EXPECT_EQ(PendingCards(11), 1);
  EXPECT_FALSE(Exists(14));
  EXPECT_EQ(PendingCards(14), 0);
}

TEST_F(UserResearchTest, UpdateDatesSetAlike) {
  // Fifty users on fifty different days make the dialog ask on opening whether to set all update
  // dates alike.
  for (int day = 0; day < 50; ++day) {
    const int32_t id = AddUser(u"Tag"_s, QString::number(day));
    Exec(u"UPDATE UsersTab SET Actualized="_s + QString::number(45000 + day) + u" WHERE UserID="_s +
         QString::number(id));
  }
  // The distinct days are counted the same way the question reports them.
  const QString question =
      u"Es existieren "_s +
      QString::number(Scalar(u"SELECT count(DISTINCT CAST(Actualized AS "
                             u"INTEGER)) FROM UsersTab"_s)) +
      u" verschiedene Aktualisierungsdaten in den Benutzerdatensätzen. Soll das "
      u"Aktualisierungsdatum aller Benutzer gleichgesetzt werden, um den Dialog "
      u"'Benutzer-Recherche' zu beschleunigen oder benötigen Sie die Daten noch ? (Im "
      u"Zweifelsfall lassen Sie die Aktualisierungsdaten gleichsetzen.)"_s;
  dialogs.ExpectMessage(question, 1);
  // The question is answered 1, which keeps the dates.
  RunResearch([](VMUserResearchDlg&) {});
  // Asked once per run, whatever the answer.
  RunResearch([](VMUserResearchDlg&) {});
  // Answer 1 kept the dates, so more than 50 distinct values remain.
  EXPECT_GT(Scalar(u"SELECT count(DISTINCT Actualized) FROM UsersTab"_s), 50);

  // A new run of the program asks again.
  SetProgramStartState();
  // After SetProgramStartState the question comes again; answered 2, it sets every user to one
  // day, and From then offers only two entries.
  dialogs.ExpectMessage(question, 2);
  RunResearch([&](VMUserResearchDlg& dlg) {
    EXPECT_EQ(Control<QComboBox>(dlg, VMUserResearchDlg::kFromCombo)->count(), 2);
  });
  // Every user now holds 36526.0, which the to-list later shows as "bis 01.01.2000".
  EXPECT_EQ(Text(u"SELECT group_concat(DISTINCT Actualized) FROM UsersTab"_s), u"36526.0"_s);

  // Some dates differ again, but the question is not repeated in this run; the equalize button
  // asks instead.
  Exec(u"UPDATE UsersTab SET Actualized=46000 WHERE UserID<10"_s);
  RunResearch([&](VMUserResearchDlg& dlg) {
    dialogs.ExpectMessage(
        u"Wollen Sie das Aktualisierungsdatum von allen Benutzern gleichsetzen ?"_s, 2);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kEqualizeButton);
    EXPECT_EQ(Control<QComboBox>(dlg, VMUserResearchDlg::kToCombo)->itemText(0),
              u"bis 01.01.2000"_s);
  });
  EXPECT_EQ(Text(u"SELECT group_concat(DISTINCT Actualized) FROM UsersTab"_s), u"36526.0"_s);
}

// 5a to 6a and 6a to 5a swap the two classes; the expected users show both classes exchanged, not
// merged into one.
TEST_F(UserResearchTest, ClassesAgeThroughTheRenameDialog) {
  RunResearch([&](VMUserResearchDlg& dlg) {
    dialogs.Expect<VMRenameDlg>([this](VMRenameDlg& rename) {
      auto* list = qobject_cast<QListWidget*>(rename.GetDlgItem(VMRenameDlg::kList));
      for (const auto& [from, to] : {std::pair{u"5a"_s, u"6a"_s}, std::pair{u"6a"_s, u"5a"_s}}) {
        const QList<QListWidgetItem*> found = list->findItems(from, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << from.toStdString();
        list->setCurrentItem(found.first());
        ScriptedDialogs::SetText(rename, VMRenameDlg::kNewNameEdit, to);
        ScriptedDialogs::Press(rename, VMRenameDlg::kTakeButton);
      }
      // The classes without new names keep theirs once this question is answered 2.
      dialogs.ExpectMessage(u"Zu einigen Klassen wurden keine neuen Bezeichnungen eingegeben. "
                            u"Wenn Sie fortfahren, behalten diese Klassen ihre alte "
                            u"Bezeichnung."_s,
                            2);
      ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kAgeClassesButton);
  });
  EXPECT_EQ(Expected(u"\"Group\"='6a'"_s), u"7,8,9,10,11,12,13"_s);
  EXPECT_EQ(Expected(u"\"Group\"='5a'"_s), u"20,21,22,23,24,25"_s);
}

// "&automatisch" ages every class, also one with an apostrophe, and a class spelt "6A" takes the
// name "7A" only after the class 7a has moved on.
TEST_F(UserResearchTest, AutomaticAgeingRaisesEveryClass) {
  // Class 6a is respelled "6A" and one user's class gets an apostrophe, so ageing has to handle
  // both.
  Exec(u"UPDATE UsersTab SET [Group]='6A' WHERE [Group]='6a'"_s);
  Exec(u"UPDATE UsersTab SET [Group]='d''Art 6' WHERE UserID=25"_s);
  RunResearch([&](VMUserResearchDlg& dlg) {
    dialogs.Expect<VMRenameDlg>([](VMRenameDlg& rename) {
      ScriptedDialogs::Press(rename, VMRenameDlg::kAutoButton);
      ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kAgeClassesButton);
  });
  // No platform message means the apostrophe did not break the renaming.
  EXPECT_TRUE(platform.messages().empty());
  const auto spelt = [this](const QString& name) {
    // COLLATE BINARY makes the comparison exact in case, so the spelling of each new name is
    // checked.
    return Expected(u"\"Group\"='"_s + name + u"' COLLATE BINARY"_s);
  };
  EXPECT_EQ(spelt(u"6a"_s), u"7,8,9,10,11,12,13"_s);
  // The users of "6A" now form "7A" without user 25, and the former 7a users are in 8a.
  EXPECT_EQ(spelt(u"7A"_s), u"20,21,22,23,24"_s);
  EXPECT_EQ(spelt(u"8a"_s), u"34,35,36,37,38,39,40"_s);
  EXPECT_EQ(spelt(u"d''Art 7"_s), u"25"_s);
  // No user is left under an old name.
  EXPECT_EQ(Expected(u"\"Group\" COLLATE BINARY IN ('5a', '6A', 'd''Art 6')"_s), u"-"_s);
}

class ExportUsersTest : public UserResearchTest {
protected:
  QString Target() const { return m_folder.filePath(u"benutzer.db"_s); }
  // Opens the exported file as a database and returns the first column of each row of sql.
  QStringList Exported(const QString& sql) {
    Database file;
    file.Open(Target(), false);
    Statement query(file, sql, Statement::Dialect::Native);
    QStringList rows;
    while (query.Step())
      rows.append(query.ColumnText(0));
    return rows;
  }
  // Presses "Exportieren.."; choose acts in the choice dialog, which must end it; then the file
  // is chosen and the outcome is shown (with saved false, nothing of these).
  void ExportFrom(VMUserResearchDlg& dlg, const std::function<void(VMUserExportDlg&)>& choose,
                  bool saved = true) {
    dialogs.Expect<VMUserExportDlg>(choose);
    if (saved) {
      // The save-file dialog is answered with Target, followed by the success message answered 1.
      dialogs.ExpectSaveFile(Target());
      dialogs.ExpectMessage(u"Benutzerdaten wurden erfolgreich exportiert."_s, 1);
    }
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kExportButton);
  }
  static QStringList Offered(VMUserExportDlg& choice) {
    QStringList labels;
    for (int row = 0; row < choice.FieldList()->count(); ++row)
      labels.append(choice.FieldList()->item(row)->text());
    return labels;
  }

  TempDir m_folder;
};

// With no list "alle" is preset and the other scopes are disabled; with a list "alle in Liste" is
// preset; with marked rows "markierte" is preset. Each export replaces the file, so each check
// sees only the last export.
TEST_F(ExportUsersTest, TheScopesExportTheirUsers) {
  RunResearch([&](VMUserResearchDlg& dlg) {
    // With an empty list only "alle" can be chosen.
    ExportFrom(dlg, [](VMUserExportDlg& choice) {
      EXPECT_TRUE(Control<QRadioButton>(choice, VMUserExportDlg::kAllRadio)->isChecked());
      EXPECT_FALSE(Control<QRadioButton>(choice, VMUserExportDlg::kAllInListRadio)->isEnabled());
      EXPECT_FALSE(Control<QRadioButton>(choice, VMUserExportDlg::kMarkedRadio)->isEnabled());
      ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
    });
    EXPECT_EQ(Exported(u"SELECT count(*) FROM Benutzer"_s), QStringList{u"66"_s});

    Search(dlg, u"Peters"_s, Qt::PartiallyChecked);
    ExportFrom(dlg, [](VMUserExportDlg& choice) {
      EXPECT_TRUE(Control<QRadioButton>(choice, VMUserExportDlg::kAllInListRadio)->isChecked());
      ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
    });
    EXPECT_EQ(Exported(u"SELECT Name FROM Benutzer ORDER BY Name"_s),
              (QStringList{u"Clara"_s, u"Jonas"_s, u"Luis"_s, u"Mats"_s}));

    Mark(dlg, {59, 30});
    ExportFrom(dlg, [](VMUserExportDlg& choice) {
      EXPECT_TRUE(Control<QRadioButton>(choice, VMUserExportDlg::kMarkedRadio)->isChecked());
      ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
    });
    EXPECT_EQ(Exported(u"SELECT Name FROM Benutzer ORDER BY Name"_s),
              (QStringList{u"Clara"_s, u"Jonas"_s}));
    // The list is unchanged.
    EXPECT_EQ(Listed(dlg), u"30,32,49,59"_s);
  });
}

TEST_F(ExportUsersTest, TheFieldChoice) {
  // Sex switched off and applied hides "Geschlecht", and "Paßwort" is not offered either. The
  // first two fields start checked. Unchecking both gives a message and the dialog stays open;
  // cancelling it then writes no file.
  SetConfig(u"User_Sex"_s, DbValue(false));
  g_pConfig->ApplyFieldSwitches();
  RunResearch([&](VMUserResearchDlg& dlg) {
    ExportFrom(
        dlg,
        [&](VMUserExportDlg& choice) {
          const QStringList offered = Offered(choice);
          EXPECT_FALSE(offered.contains(u"Geschlecht"_s));
          EXPECT_FALSE(offered.contains(u"Paßwort"_s));
          EXPECT_EQ(offered.first(), u"Nachname"_s);
          EXPECT_EQ(offered.last(), u"Benutzer-Barcode"_s);
          EXPECT_EQ(choice.FieldList()->item(0)->checkState(), Qt::Checked);
          EXPECT_EQ(choice.FieldList()->item(1)->checkState(), Qt::Checked);
          EXPECT_EQ(choice.FieldList()->item(2)->checkState(), Qt::Unchecked);
          choice.FieldList()->item(0)->setCheckState(Qt::Unchecked);
          choice.FieldList()->item(1)->setCheckState(Qt::Unchecked);
          dialogs.ExpectMessage(u"Sie haben keine Datenfelder zum Exportieren ausgewählt !"_s, 1);
          ScriptedDialogs::Press(choice, VMDialog::kSecondOK);
          ScriptedDialogs::Press(choice, IDCANCEL);
        },
        false);
  });
  EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(ExportUsersTest, AFailedExportKeepsTheOldFile) {
  // An old export is written first, so the test can see that a failed export leaves it untouched.
  QFile old(Target());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old export");
  old.close();
  RunResearch([&](VMUserResearchDlg& dlg) {
    // failFileStep makes the platform fail a file operation during the export, and the error
    // message is answered 1.
    platform.failFileStep(2);
    dialogs.Expect<VMUserExportDlg>(
        [](VMUserExportDlg& choice) { ScriptedDialogs::Press(choice, VMDialog::kSecondOK); });
    dialogs.ExpectSaveFile(Target());
    dialogs.ExpectMessage(u"Es ist ein Fehler beim Exportieren aufgetreten."_s, 1);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kExportButton);
  });
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old export"));
  // Only the old file remains in the folder afterwards.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{u"benutzer.db"_s});
}

} // namespace

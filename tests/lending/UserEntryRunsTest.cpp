/*
 * Tests UserEntryRuns' series of user forms. EnterNewUsers opens new-user forms until one is
 * cancelled, stores each confirmed user with the next user code, queues a card print, and returns
 * the last stored UserID or -1. EditUsers opens a form for each existing user, reports each stored
 * position through a callback and returns how many were stored. Scripted forms and messages are
 * queued in the order the series raises them. SQLite triggers force failures to check that a
 * failed store or card order leaves users, codes and cards as they were.
 */
#include "LendingTest.h"

#include "lending/UserEntryRuns.h"
#include "lending/VMUserDlg.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class NewUserSeriesTest : public LendingTest {
protected:
  // The next form of the series gets a user with these names and is confirmed.
  void ExpectNewUser(const QString& surname, const QString& name) {
    // The names are captured by value because the form opens later, inside the run, after this
    // function has returned.
    dialogs.Expect<VMUserDlg>([=](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, surname);
      ScriptedDialogs::SetText(form, VMUserDlg::kNameEdit, name);
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
  }
  void ExpectCancel() {
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
  }
  // The total number of users, compared before and after a run.
  int64_t Users() { return Scalar(u"SELECT Count(*) FROM UsersTab"_s); }
};

TEST_F(NewUserSeriesTest, CancellingTheFormStoresNothingAndQueuesNoCard) {
  const int64_t before = Users();
  ExpectCancel();
  // The result is -1 because no user was stored.
  EXPECT_EQ(UserEntryRuns::EnterNewUsers(caller), -1);
  EXPECT_EQ(Users(), before);
  EXPECT_EQ(AllPendingCards(), 0);
}

TEST_F(NewUserSeriesTest, EachStoredUserGetsTheNextCodeAndACard) {
  // Three confirmed forms, then a cancel ends the series, so Quast is the last stored user.
  ExpectNewUser(u"Tanaka"_s, u"Lena"_s);
  ExpectNewUser(u"Yilmaz"_s, u"Deniz"_s);
  ExpectNewUser(u"Quast"_s, u"Paul"_s);
  ExpectCancel();
  const int32_t last = UserEntryRuns::EnterNewUsers(caller);
  EXPECT_EQ(Text(u"SELECT Surname FROM UsersTab WHERE UserID="_s + QString::number(last)),
            u"Quast"_s);
  for (const QString& surname : {u"Tanaka"_s, u"Yilmaz"_s, u"Quast"_s}) {
    SCOPED_TRACE(surname.toStdString());
    const int32_t userId = static_cast<int32_t>(
        Scalar(u"SELECT UserID FROM UsersTab WHERE Surname='"_s + surname + u"'"_s));
    EXPECT_EQ(PendingCards(userId), 1);
    // A reader who may borrow, with a password and the first card.
    EXPECT_EQ(Text(u"SELECT Status || Permission || Teacher || CardExemplar || Account "
                   u"FROM UsersTab WHERE UserID="_s +
                   QString::number(userId)),
              u"11000"_s);
    EXPECT_EQ(Scalar(u"SELECT Password IS NOT NULL FROM UsersTab WHERE UserID="_s +
                     QString::number(userId)),
              1);
  }
  // Codes follow in storage order from 67, and the setting is left at 70 for the next user.
  EXPECT_EQ(Text(u"SELECT group_concat(UserCode) FROM (SELECT UserCode FROM UsersTab WHERE "
                 u"Surname IN ('Tanaka', 'Yilmaz', 'Quast') ORDER BY UserID)"_s),
            u"67,68,69"_s);
  EXPECT_EQ(Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 70);
  EXPECT_EQ(AllPendingCards(), 3);
}

TEST_F(NewUserSeriesTest, AFailedStoreQueuesNoCardAndEndsTheSeries) {
  // The trigger makes every insert into UsersTab fail with this text, which the error message must
  // carry.
  Exec(u"CREATE TRIGGER NoNewUsers BEFORE INSERT ON UsersTab "
       u"BEGIN SELECT RAISE(ABORT, 'Benutzertabelle gesperrt'); END"_s);
  const int64_t before = Users();
  ExpectNewUser(u"Tanaka"_s, u"Lena"_s);
  // No further form follows.
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(UserEntryRuns::EnterNewUsers(caller), -1);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"Benutzertabelle gesperrt"_s));
  EXPECT_EQ(Users(), before);
  EXPECT_EQ(AllPendingCards(), 0);
  // The failed store did not use up code 67.
  EXPECT_EQ(Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 67);
}

TEST_F(NewUserSeriesTest, AFailedEditStoreTouchesNoCardOrder) {
  // User 7 already has a pending card order on the layout of form 2, so the test can see that the
  // order is neither withdrawn nor doubled.
  Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) SELECT 7, LayoutID FROM LayoutsTab "
       u"WHERE FormID=2"_s);
  Exec(u"CREATE TRIGGER NoChangedUsers BEFORE UPDATE ON UsersTab "
       u"BEGIN SELECT RAISE(ABORT, 'Benutzertabelle gesperrt'); END"_s);
  bool reported = false;
  dialogs.Expect<VMUserDlg>([this](VMUserDlg& form) {
    // The card question is queued from inside the form script, so it is pending when the store
    // follows the confirmation.
    dialogs.ExpectMessage(u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s, 2);
    ScriptedDialogs::Press(form, VMDialog::kSecondOK);
  });
  platform.queueMessageAnswer(IDOK);
  // The update fails, so the callback is never called and the run reports no stored user.
  EXPECT_EQ(UserEntryRuns::EditUsers(caller, {7, 8}, [&](qsizetype) { reported = true; }), 0);
  EXPECT_FALSE(reported);
  ASSERT_EQ(platform.messages().size(), 1u);
  // CardExemplar stays 0 and exactly one order remains: the failed edit changed no card state.
  EXPECT_EQ(Scalar(u"SELECT CardExemplar FROM UsersTab WHERE UserID=7"_s), 0);
  EXPECT_EQ(PendingCards(7), 1);
}

// A card order that cannot be written takes the user's store back with it: no user without
// its card, and no edited user whose old card is withdrawn without a new one.
TEST_F(NewUserSeriesTest, AFailedCardOrderRollsTheUserBack) {
  const int32_t edited = 7;
  // User 7's pending card is inserted before the NoCards trigger exists, because the trigger would
  // refuse it.
  Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) SELECT 7, LayoutID FROM LayoutsTab "
       u"WHERE FormID=2"_s);
  const struct {
    const char* name;
    std::function<int32_t()> run;
  } cases[] = {
      {"new user",
       [this] {
         ExpectNewUser(u"Tanaka"_s, u"Lena"_s);
         return UserEntryRuns::EnterNewUsers(caller);
       }},
      {"edited user with a new card",
       [this] {
         dialogs.Expect<VMUserDlg>([this](VMUserDlg& form) {
           dialogs.ExpectMessage(u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s, 2);
           ScriptedDialogs::Press(form, VMDialog::kSecondOK);
         });
         // EditUsers returns the number stored; that number is mapped to the user or -1 so both
         // cases share one check.
         return UserEntryRuns::EditUsers(caller, {edited}) > 0 ? edited : -1;
       }},
  };
  Exec(u"CREATE TRIGGER NoCards BEFORE INSERT ON PrintTab "
       u"BEGIN SELECT RAISE(ABORT, 'Druckaufträge gesperrt'); END"_s);
  const int64_t users = Users();
  for (const auto& c : cases) {
    // One OK answer per case for the error message. clearRecords at the end resets the message
    // log, so each case sees exactly one message.
    platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(c.run(), -1) << c.name;
    ASSERT_EQ(platform.messages().size(), 1u) << c.name;
    EXPECT_TRUE(platform.messages()[0].text.contains(u"Druckaufträge gesperrt"_s)) << c.name;
    EXPECT_EQ(Users(), users) << c.name;
    // The unchanged user count and code 67 show the new user was rolled back. CardExemplar 0 and a
    // single pending card show that the edited user's store and old order were kept.
    EXPECT_EQ(Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 67) << c.name;
    EXPECT_EQ(Scalar(u"SELECT CardExemplar FROM UsersTab WHERE UserID=7"_s), 0) << c.name;
    EXPECT_EQ(PendingCards(edited), 1) << c.name;
    platform.clearRecords();
  }
}

TEST_F(NewUserSeriesTest, EditRunGoesThroughTheUsersUntilCancelled) {
  std::vector<qsizetype> stored;
  // Users 7 and 8 are confirmed with groups 6a and 6b, each followed by the card question. User
  // 9's form is cancelled after 7a was typed, which ends the run before user 10.
  for (const QString& group : {u"6a"_s, u"6b"_s}) {
    dialogs.Expect<VMUserDlg>([group](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kGroupEdit, group);
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
    dialogs.ExpectMessage(u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s, 1);
  }
  dialogs.Expect<VMUserDlg>([](VMUserDlg& form) {
    ScriptedDialogs::SetText(form, VMUserDlg::kGroupEdit, u"7a"_s);
    ScriptedDialogs::Press(form, IDCANCEL);
  });
  // User 999 does not exist and is passed over.
  EXPECT_EQ(UserEntryRuns::EditUsers(caller, {7, 999, 8, 9, 10},
                                     [&](qsizetype index) { stored.push_back(index); }),
            2);
  // The callback gets positions in the passed list: 0 for user 7 and 2 for user 8, since 999 at
  // position 1 is skipped. Users 9 and 10 keep 5a, and with the answers given no card is queued.
  EXPECT_EQ(stored, (std::vector<qsizetype>{0, 2}));
  EXPECT_EQ(Text(u"SELECT group_concat(\"Group\") FROM (SELECT \"Group\" FROM UsersTab WHERE "
                 u"UserID IN (7, 8, 9, 10) ORDER BY UserID)"_s),
            u"6a,6b,5a,5a"_s);
  EXPECT_EQ(AllPendingCards(), 0);
}

} // namespace

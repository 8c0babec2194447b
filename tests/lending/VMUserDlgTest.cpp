/*
 * Tests the user form VMUserDlg as UserEntryRuns opens it, either once per user to edit or as a
 * series of blank forms for new users. A fixture wraps one edit run, confirms an edit by answering
 * the card-reprint question, and reads stored columns back from UsersTab by SQL. The tests cover
 * the namesake check that demands an identifier, the input rules for gender, birthday and payment,
 * and which statuses and password buttons the rights allow. They also cover the card exemplar
 * counter with its pending print job and the free fields that configuration shows or hides.
 */
#include "LendingTest.h"

#include "common/RandomNumber.h"
#include "data/tables/Users.h"
#include "lending/UserEntryRuns.h"
#include "lending/VMUserDlg.h"
#include "ui/VMInputDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Asked when an edit is confirmed. The tests expect kChangedPrefix in front of it after a new
// password, or after user 2 is switched to the reader status.
const QString kReprintQuestion = u"Soll der Benutzerausweis neu ausgedruckt werden ?"_s;
const QString kChangedPrefix = u"Sie haben den Benutzerstatus und/oder das Passwort geändert. "_s;

// Builds the refusal shown when a new user's surname and name match stored users. list holds one
// line per namesake, each ending in "\n\r". other adds "anderen " for the round where the typed
// identifier still matches a namesake.
QString ClashMessage(const QString& list, bool other) {
  return u"Folgende, bereits eingetragene Benutzer haben die gleiche Identität:\n\r\n\r"_s + list +
         u"\n\rBitte geben Sie einen "_s + (other ? u"anderen "_s : QString()) +
         u"Identifier ein, der den neuen Benutzer eindeutig kennzeichnet oder brechen Sie ab, "
         u"wenn der Benutzer einer der bereits eingetragenen ist."_s;
}

QLineEdit* FormEdit(VMUserDlg& form, int id) {
  return qobject_cast<QLineEdit*>(form.GetDlgItem(id));
}

class UserFormTest : public LendingTest {
protected:
  // One edit run over the user; handler acts on the form and ends it.
  int EditUser(int32_t userId, std::function<void(VMUserDlg&)> handler) {
    dialogs.Expect<VMUserDlg>(std::move(handler));
    // Passes on what EditUsers returns; EditingKeepsTheUpdateDate expects 1 after one stored edit.
    return UserEntryRuns::EditUsers(caller, {userId});
  }
  // Confirms an edited user, answering the card question with button 1 ("Nein") or 2 ("Ja").
  void ConfirmEdit(VMUserDlg& form, const QString& question = kReprintQuestion, int answer = 1) {
    // Queued before the press because the question is raised while OK is being handled.
    dialogs.ExpectMessage(question, answer);
    ScriptedDialogs::Press(form, VMDialog::kSecondOK);
  }
  // column is spliced into the SQL as it stands, so quoting such as "\"Group\"" is left to the
  // caller.
  QString UserText(int32_t userId, const QString& column) {
    return Text(u"SELECT "_s + column + u" FROM UsersTab WHERE UserID="_s +
                QString::number(userId));
  }
  int64_t UserNumber(int32_t userId, const QString& column) {
    return Scalar(u"SELECT "_s + column + u" FROM UsersTab WHERE UserID="_s +
                  QString::number(userId));
  }
};

// The look-up of namesakes: one user typed, then an identifier before each further OK.
TEST_F(UserFormTest, IdentityCheckFindsNamesakesButNotTheUserHerself) {
  struct Round {
    std::optional<QString> identifier; // typed before OK
    QString message;                   // the clash message; empty: accepted
  };
  struct Case {
    const char* what;
    QString surname;
    QString name;
    bool editStored; // edit the stored namesake instead of entering a new user
    std::vector<Round> rounds;
  };
  const QString anna = u"Anna Berg  (7b)\n\r"_s;
  // The first case is accepted once a distinct identifier is typed. The second shows the
  // identifier match ignores case: "7B" still clashes with "7b", and the message now asks for
  // another identifier. The third edits the stored user, who must not clash with herself. The
  // fourth keeps an apostrophe intact through the namesake lookup.
  const std::vector<Case> cases = {
      {"without identifier, then another one",
       u"Berg"_s,
       u"Anna"_s,
       false,
       {{std::nullopt, ClashMessage(anna, false)}, {u"7c"_s, QString()}}},
      {"the namesake's identifier in another case",
       u"berg"_s,
       u"ANNA"_s,
       false,
       {{std::nullopt, ClashMessage(anna, false)}, {u"7B"_s, ClashMessage(anna, true)}}},
      {"the stored user herself", u"Berg"_s, u"Anna"_s, true, {{std::nullopt, QString()}}},
      {"a name with an apostrophe",
       u"O'Brien"_s,
       u"Sean"_s,
       false,
       {{std::nullopt, ClashMessage(u"Sean O'Brien\n\r"_s, false)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both namesakes are added fresh in each case and deleted at its end, so every case starts
    // from the same stored pair.
    const int32_t stored = AddUser(u"Berg"_s, u"Anna"_s, u"7b"_s);
    AddUser(u"O'Brien"_s, u"Sean"_s);
    const int64_t usersBefore = Scalar(u"SELECT Count(*) FROM UsersTab"_s);
    // A case counts as accepted when its last round expects no message.
    const bool accepted = c.rounds.back().message.isEmpty();
    dialogs.Expect<VMUserDlg>([&](VMUserDlg& form) {
      if (!c.editStored) {
        // For a new user the identifier edit stays disabled until a clash has been shown.
        EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kIdentifierEdit)->isEnabled());
        ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, c.surname);
        ScriptedDialogs::SetText(form, VMUserDlg::kNameEdit, c.name);
      }
      for (const Round& round : c.rounds) {
        if (round.identifier) {
          EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kIdentifierEdit)->isEnabled());
          ScriptedDialogs::SetText(form, VMUserDlg::kIdentifierEdit, *round.identifier);
        }
        // Each OK raises either the clash message, answered 1, or, for the edited stored user, the
        // reprint question. An accepted new user gets neither.
        if (!round.message.isEmpty())
          dialogs.ExpectMessage(round.message, 1);
        else if (c.editStored)
          dialogs.ExpectMessage(kReprintQuestion, 1);
        ScriptedDialogs::Press(form, VMDialog::kSecondOK);
      }
      // A refused form stays open with the identifier enabled and has to be cancelled. After an
      // accepted new user a further blank form opens, and cancelling it ends the series.
      if (!accepted) {
        EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kIdentifierEdit)->isEnabled());
        ScriptedDialogs::Press(form, IDCANCEL);
      } else if (!c.editStored) {
        dialogs.Expect<VMUserDlg>([](VMUserDlg& next) { ScriptedDialogs::Press(next, IDCANCEL); });
      }
    });
    if (c.editStored)
      UserEntryRuns::EditUsers(caller, {stored});
    else
      UserEntryRuns::EnterNewUsers(caller);
    // Only an accepted new user adds a row; edits and refusals leave the count as it was.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab"_s),
              usersBefore + (accepted && !c.editStored ? 1 : 0));
    // The doubled apostrophe is SQL string quoting.
    Exec(u"DELETE FROM UsersTab WHERE Surname IN ('Berg', 'O''Brien')"_s);
  }
}

TEST_F(UserFormTest, EditingKeepsTheUpdateDate) {
  // Actualized is stored as a day number with a fraction; changing the group must leave it exactly
  // as it was.
  Exec(u"UPDATE UsersTab SET Actualized=40000.5 WHERE UserID=7"_s);
  EXPECT_EQ(EditUser(7,
                     [this](VMUserDlg& form) {
                       ScriptedDialogs::SetText(form, VMUserDlg::kGroupEdit, u"6a"_s);
                       ConfirmEdit(form);
                     }),
            1);
  EXPECT_EQ(UserText(7, u"\"Group\""_s), u"6a"_s);
  EXPECT_EQ(UserText(7, u"Actualized"_s), u"40000.5"_s);
}

// Upper-case input is lowered. A letter other than w or m is refused with one exclamation beep and
// leaves the field empty, and empty input stays empty. What the field shows is what gets stored.
TEST_F(UserFormTest, GenderIsLoweredOrRefusedAsTyped) {
  const struct {
    QString typed;
    QString shown;
    size_t beeps;
  } cases[] = {
      {u"W"_s, u"w"_s, 0}, {u"m"_s, u"m"_s, 0}, {u"x"_s, QString(), 1}, {QString(), QString(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Records and the stored gender are reset in each case, so the beep count and the starting
    // value belong to that case alone.
    platform.clearRecords();
    Exec(u"UPDATE UsersTab SET Sex='m' WHERE UserID=7"_s);
    EditUser(7, [&](VMUserDlg& form) {
      ScriptedDialogs::SetText(form, VMUserDlg::kSexEdit, c.typed);
      EXPECT_EQ(FormEdit(form, VMUserDlg::kSexEdit)->text(), c.shown);
      EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION),
                static_cast<long>(c.beeps));
      ConfirmEdit(form);
    });
    EXPECT_EQ(UserText(7, u"Sex"_s), c.shown);
  }
}

// The stored day number 40000 shows as "06.07.2009". A future date raises a system message and
// keeps the form open, and cancelling leaves the stored value. An empty date stores NULL, and a
// valid one stores its day number.
TEST_F(UserFormTest, BirthdayInTheFutureIsRefusedAndAnEmptyOneStoresNull) {
  Exec(u"UPDATE UsersTab SET Birthday=40000 WHERE UserID=7"_s);
  // The message about the future date is answered from the platform queue, so the answer is queued
  // before the run starts.
  platform.queueMessageAnswer(IDOK);
  EditUser(7, [this](VMUserDlg& form) {
    EXPECT_EQ(FormEdit(form, VMUserDlg::kBirthdayEdit)->text(), u"06.07.2009"_s);
    ScriptedDialogs::SetText(form, VMUserDlg::kBirthdayEdit, u"15.9.2026"_s);
    ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              u"Dieses Datum liegt in der Zukunft ! Bitte korrigieren Sie Ihre Eingabe."_s);
    EXPECT_TRUE(form.isVisible());
    ScriptedDialogs::Press(form, IDCANCEL);
  });
  EXPECT_EQ(UserText(7, u"Birthday"_s), u"40000.0"_s);

  EditUser(7, [this](VMUserDlg& form) {
    ScriptedDialogs::SetText(form, VMUserDlg::kBirthdayEdit, QString());
    ConfirmEdit(form);
  });
  EXPECT_EQ(UserNumber(7, u"Birthday IS NULL"_s), 1);

  EditUser(7, [this](VMUserDlg& form) {
    ScriptedDialogs::SetText(form, VMUserDlg::kBirthdayEdit, u"2.9.2015"_s);
    ConfirmEdit(form);
  });
  // The expected value is OleDate's day number written with one decimal, in the same form that
  // Text returns for the stored column.
  EXPECT_EQ(UserText(7, u"Birthday"_s), QString::number(OleDate(2015, 9, 2).value(), 'f', 1));
}

TEST_F(UserFormTest, PaymentTakesOnlyTheCanonicalAmount) {
  // German amounts under the C locale of a fresh system.
  const QLocale previous;
  // The default locale is switched to C for the test and restored at its end.
  QLocale::setDefault(QLocale::c());
  Exec(u"UPDATE UsersTab SET Account=-20000 WHERE UserID=7"_s);
  const QString prompt = u"Geben Sie den Betrag ein, der auf das Konto gutgeschrieben werden "
                         u"soll. (z.B. '1,00' oder '2,25')"_s;
  EditUser(7, [&](VMUserDlg& form) {
    // The stored -20000 shows as "-2,00 €", and the final 1,50 € stores 15000, so one euro is
    // 10000 in the column.
    EXPECT_EQ(FormEdit(form, VMUserDlg::kAccountEdit)->text(), u"-2,00 €"_s);
    // "1,5" is not taken and the prompt opens again with the typed text kept. "3.50" is then taken
    // and added to the balance: -2,00 + 3,50 gives 1,50.
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& input) {
      EXPECT_EQ(input.DescriptiveText(), prompt);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"1,5"_s);
      ScriptedDialogs::Press(input, IDOK);
    });
    dialogs.Expect<VMInputDlg>([](VMInputDlg& input) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(input.GetDlgItem(VMInputDlg::kEdit))->text(), u"1,5"_s);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"3.50"_s);
      ScriptedDialogs::Press(input, IDOK);
    });
    ScriptedDialogs::Press(form, VMUserDlg::kPayButton);
    EXPECT_EQ(FormEdit(form, VMUserDlg::kAccountEdit)->text(), u"1,50 €"_s);
    ConfirmEdit(form);
  });
  EXPECT_EQ(UserNumber(7, u"Account"_s), 15000);
  QLocale::setDefault(previous);
}

TEST_F(UserFormTest, ReadersHaveNoPasswordButtons) {
  // Admin rights alone leave both password buttons disabled for user 7 while the reader status is
  // checked; choosing lender enables them.
  g_bAdminRights = true;
  platform.clearRecords();
  EditUser(7, [this](VMUserDlg& form) {
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kShowPasswordButton)->isEnabled());
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kNewPasswordButton)->isEnabled());
    // Command reaches the handler despite the disabled button, and the handler only beeps.
    form.Command(VMUserDlg::kNewPasswordButton);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    ScriptedDialogs::Press(form, VMUserDlg::kLenderRadio);
    EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kShowPasswordButton)->isEnabled());
    EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kNewPasswordButton)->isEnabled());
    ScriptedDialogs::Press(form, IDCANCEL);
  });
}

// The status is reset to 2 before each case. Only the reader radio brings the prefix into the
// question. The last case picks lender, and the stored status is 2 afterwards, so lender is stored
// as 2.
TEST_F(UserFormTest, CardQuestionNamesAChangeThatMakesTheOldCardWrong) {
  g_bAdminRights = true;
  const struct {
    int radio;
    QString question;
  } cases[] = {{VMUserDlg::kReaderRadio, kChangedPrefix + kReprintQuestion},
               {VMUserDlg::kAdministratorRadio, kReprintQuestion},
               {VMUserDlg::kLenderRadio, kReprintQuestion}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    Exec(u"UPDATE UsersTab SET Status=2 WHERE UserID=2"_s);
    EditUser(2, [&](VMUserDlg& form) {
      ScriptedDialogs::Press(form, c.radio);
      ConfirmEdit(form, c.question);
    });
  }
  EXPECT_EQ(UserNumber(2, u"Status"_s), 2);
}

// The exemplar starts at 7, and five reprints answered "Ja" give 8, 9, 0, 1, 2, ending at 2.
TEST_F(UserFormTest, EachNewCardRaisesTheCardDigitModuloTen) {
  const int32_t userId = AddUser(u"Kaiser"_s, u"Lena"_s);
  Exec(u"UPDATE UsersTab SET CardExemplar=7 WHERE UserID="_s + QString::number(userId));
  // One pending card is queued beforehand; answering "Ja" again must not add a second job.
  Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) SELECT "_s + QString::number(userId) +
       u", LayoutID FROM LayoutsTab WHERE FormID=2"_s);
  for (int i = 0; i < 5; ++i)
    EditUser(userId, [this](VMUserDlg& form) { ConfirmEdit(form, kReprintQuestion, 2); });
  EXPECT_EQ(UserNumber(userId, u"CardExemplar"_s), 2);
  // The card waits once, however often it was asked for.
  EXPECT_EQ(PendingCards(userId), 1);
}

TEST_F(UserFormTest, FreeFieldsFollowTheSettings) {
  // Var1 off hides its edit and label. Var2 on shows with its configured name plus a colon. The
  // comments label takes User_Var3Name. Telephone off hides the edit and blanks its label.
  SetConfig(u"User_Var1"_s, DbValue(false));
  SetConfig(u"User_Var2"_s, DbValue(true));
  SetConfig(u"User_Var2Name"_s, DbValue(u"Eltern"_s));
  SetConfig(u"User_Comments"_s, DbValue(true));
  SetConfig(u"User_Var3Name"_s, DbValue(u"Hobby"_s));
  SetConfig(u"User_Telephone"_s, DbValue(false));
  EditUser(7, [](VMUserDlg& form) {
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kVariable1Edit)->isVisible());
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kVariable1Label)->isVisible());
    EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kVariable2Edit)->isVisible());
    const auto label = [&form](int id) {
      return qobject_cast<QLabel*>(form.GetDlgItem(id))->text();
    };
    EXPECT_EQ(label(VMUserDlg::kVariable2Label), u"Eltern:"_s);
    EXPECT_EQ(label(VMUserDlg::kCommentsLabel), u"Hobby:"_s);
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kTelephoneEdit)->isVisible());
    EXPECT_EQ(label(VMUserDlg::kTelephoneLabel), QString());
    ScriptedDialogs::Press(form, IDCANCEL);
  });
}

// Rights: only an administrator may make administrators and see passwords.
TEST_F(UserFormTest, WithoutAdministratorRightsNoAdministratorStatusAndNoPassword) {
  // User 2 opens with the lender radio checked. The administrator radio and show-password are
  // disabled here, while new-password stays enabled.
  EditUser(2, [](VMUserDlg& form) {
    EXPECT_TRUE(qobject_cast<QRadioButton*>(form.GetDlgItem(VMUserDlg::kLenderRadio))->isChecked());
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kAdministratorRadio)->isEnabled());
    EXPECT_FALSE(form.GetDlgItem(VMUserDlg::kShowPasswordButton)->isEnabled());
    EXPECT_TRUE(form.GetDlgItem(VMUserDlg::kNewPasswordButton)->isEnabled());
    ScriptedDialogs::Press(form, IDCANCEL);
  });
}

TEST_F(UserFormTest, AdministratorSeesThePasswordAndGivesANewOne) {
  g_bAdminRights = true;
  // The Password column holds an encoded value; DecodePassword gives the number that the password
  // message must show.
  const uint32_t before = Users::DecodePassword(static_cast<int32_t>(UserNumber(2, u"Password"_s)));
  EditUser(2, [&](VMUserDlg& form) {
    // The warning is answered 2 so the password is shown; the message after it is answered 1 to
    // close it.
    dialogs.ExpectMessage(u"Wollen Sie jetzt das Paßwort angezeigt bekommen ? (Es sollte Ihnen "
                          u"niemand über die Schulter gucken können !)"_s,
                          2);
    dialogs.ExpectMessage(u"Das Paßwort ist: '."_s + QString::number(before) + u"'"_s, 1);
    ScriptedDialogs::Press(form, VMUserDlg::kShowPasswordButton);
    dialogs.ExpectMessage(u"Wollen Sie diesem Benutzer wirklich ein neues Paßwort zuweisen ?"_s, 1);
    ScriptedDialogs::Press(form, VMUserDlg::kNewPasswordButton);
    // A new password brings the prefix into the reprint question.
    ConfirmEdit(form, kChangedPrefix + kReprintQuestion);
  });
  const uint32_t after = Users::DecodePassword(static_cast<int32_t>(UserNumber(2, u"Password"_s)));
  EXPECT_NE(after, before);
  // The new password is a random number within kRandomNumberMin to kRandomNumberMax, and it
  // differs from the old one.
  EXPECT_GE(after, static_cast<uint32_t>(kRandomNumberMin));
  EXPECT_LE(after, static_cast<uint32_t>(kRandomNumberMax));
}

} // namespace

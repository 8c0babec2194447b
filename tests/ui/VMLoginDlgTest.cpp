/*
 * Tests the login dialog against a database seeded with three users, each with a code, a role set
 * and an encoded password. Each test scripts what is typed with ExpectLogin or dialogs.Expect
 * before Run shows the dialog modally for the required roles. It then checks the result code and
 * the global g_bAdminRights. That global outlives each test, so the fixture's destructor clears
 * it.
 */
#include "ui/VMLoginDlg.h"

#include "UiTest.h"
#include "data/tables/Users.h"
#include "services/CodeEntry.h"
#include "support/ProgramDatabase.h"
#include "ui/VMHelpDlg.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Both of the first two users hold ROLE_LENDER, so each of them may log in when these roles are
// asked for.
constexpr uint16_t kLendingRoles = ROLE_LENDER | ROLE_ADMIN;

class VMLoginDlgTest : public UiTest {
protected:
  VMLoginDlgTest() {
    AddUser(815, u"Roth"_s, u"Jan"_s, ROLE_LENDER | ROLE_ADMIN, 123456);
    AddUser(816, u"Weber"_s, u"Lena"_s, ROLE_LENDER, 654321);
    AddUser(4711, u"Muster"_s, u"Eva"_s, ROLE_READER, 111111);
  }
  // Without this reset, an administrator's login in one test would leave g_bAdminRights set for
  // the next one.
  ~VMLoginDlgTest() override { g_bAdminRights = false; }

  // db.AddUser takes no password, so a second UPDATE stores it in the form Users::EncodePassword
  // gives, on the row whose id AddUser returned.
  void AddUser(int32_t code, const QString& surname, const QString& name, int16_t status,
               uint32_t password) {
    const int32_t id = db.AddUser(code, surname, name, status);
    db.db().Execute(u"UPDATE UsersTab SET Password=? WHERE UserID=?"_s,
                    {DbValue(Users::EncodePassword(password)), DbValue(id)});
  }
  // Null when the item with this id is not a QLineEdit.
  static QLineEdit* Field(VMLoginDlg& login, int id) {
    return qobject_cast<QLineEdit*>(login.GetDlgItem(id));
  }
  // Types name and password into the login as a scanner would.
  void ExpectLogin(const QString& name, const QString& password) {
    // The script runs once the next VMLoginDlg opens modally, so it must be registered before Run.
    // The name goes in before the password; a password typed while no user is accepted is not
    // taken.
    dialogs.Expect<VMLoginDlg>([name, password](VMLoginDlg& login) {
      ScriptedDialogs::SetText(login, VMLoginDlg::kNameEdit, name);
      ScriptedDialogs::SetText(login, VMLoginDlg::kPasswordEdit, password);
    });
  }
  static int Run(uint16_t roles) {
    VMLoginDlg login(roles, nullptr);
    return login.DoModal();
  }

  ProgramDatabase db;
};

TEST_F(VMLoginDlgTest, TheRightPasswordLogsInAndDecidesTheAdministratorRights) {
  ExpectLogin(u"+008150"_s, u".123456"_s);
  // "+008150" finds user 815, who also holds ROLE_ADMIN, so the login grants the administrator's
  // rights.
  EXPECT_EQ(Run(kLendingRoles), IDOK);
  EXPECT_TRUE(g_bAdminRights);

  // A lender's login after it does not keep the administrator's rights.
  ExpectLogin(u"Weber "_s, u".654321"_s);
  EXPECT_EQ(Run(kLendingRoles), IDOK);
  EXPECT_FALSE(g_bAdminRights);
}

TEST_F(VMLoginDlgTest, TheNameFieldShowsTheUserAndThePasswordIsMasked) {
  dialogs.Expect<VMLoginDlg>([](VMLoginDlg& login) {
    EXPECT_EQ(Field(login, VMLoginDlg::kPasswordEdit)->echoMode(), QLineEdit::Password);
    ScriptedDialogs::SetText(login, VMLoginDlg::kNameEdit, u"+00815"_s);
    EXPECT_EQ(Field(login, VMLoginDlg::kNameEdit)->text(), u"+00815"_s);
    ScriptedDialogs::SetText(login, VMLoginDlg::kNameEdit, u"+008150"_s);
    // The shorter "+00815" stays as typed. Only the full code is replaced by the user's first name
    // and surname.
    EXPECT_EQ(Field(login, VMLoginDlg::kNameEdit)->text(), u"Jan Roth"_s);
    ScriptedDialogs::SetText(login, VMLoginDlg::kPasswordEdit, u".12345"_s);
    // ".12345" is one digit short of the password. Cancel afterwards still ends the dialog with
    // IDCANCEL.
    ScriptedDialogs::Press(login, IDCANCEL);
  });
  EXPECT_EQ(Run(kLendingRoles), IDCANCEL);
}

TEST_F(VMLoginDlgTest, AUserWithoutTheRoleIsRefused) {
  dialogs.Expect<VMLoginDlg>([this](VMLoginDlg& login) {
    // Registered before the scan because the refusal appears while the name is being set. The 1 is
    // the button that answers it.
    dialogs.ExpectMessage(u"Sie haben zu dieser Funktion keinen Zugang !"_s, 1);
    ScriptedDialogs::SetText(login, VMLoginDlg::kNameEdit, u"+047110"_s);
    EXPECT_TRUE(Field(login, VMLoginDlg::kNameEdit)->text().isEmpty());
    // Still waiting for a name: a password typed now is not taken.
    ScriptedDialogs::SetText(login, VMLoginDlg::kPasswordEdit, u".111111"_s);
    EXPECT_TRUE(login.isVisible());
    ScriptedDialogs::Press(login, IDCANCEL);
  });
  // Preset so that the test can show a cancelled login leaves the global as it found it.
  g_bAdminRights = true;
  EXPECT_EQ(Run(ROLE_ADMIN), IDCANCEL);
  EXPECT_TRUE(g_bAdminRights) << "a cancelled login changes nothing";
}

TEST_F(VMLoginDlgTest, AWrongPasswordEndsTheLogin) {
  dialogs.Expect<VMLoginDlg>([this](VMLoginDlg& login) {
    ScriptedDialogs::SetText(login, VMLoginDlg::kNameEdit, u"+008160"_s);
    // Expected only now because the message comes while the wrong password is set. The dialog then
    // ends with kWrongPassword rather than IDCANCEL.
    dialogs.ExpectMessage(u"Falsches Paßwort !"_s, 1);
    ScriptedDialogs::SetText(login, VMLoginDlg::kPasswordEdit, u".654320"_s);
  });
  EXPECT_EQ(Run(kLendingRoles), VMLoginDlg::kWrongPassword);
  EXPECT_FALSE(g_bAdminRights);
}

TEST_F(VMLoginDlgTest, EnterDoesNotEndItAndHelpKeepsItOpen) {
  dialogs.Expect<VMLoginDlg>([this](VMLoginDlg& login) {
    SendKey(Field(login, VMLoginDlg::kNameEdit), Qt::Key_Return);
    EXPECT_TRUE(login.isVisible());
    dialogs.Expect<VMHelpDlg>([](VMHelpDlg& help) { ScriptedDialogs::Press(help, IDCANCEL); });
    ScriptedDialogs::Press(login, VMDialog::kHelpButton);
    EXPECT_TRUE(login.isVisible());
    ScriptedDialogs::Press(login, IDCANCEL);
  });
  EXPECT_EQ(Run(kLendingRoles), IDCANCEL);
  // Return in the name field only beeps once with MB_ICONEXCLAMATION; opening and closing the help
  // dialog beeps nothing more.
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

} // namespace

/*
 * Tests the Users table on the shared library fixture. It covers lookup by card number, user codes
 * from the configuration counter across two connections, password encoding, Find by loan state and
 * group, and trimming and formatting of texts. Several behaviours depend on globals: g_pConfig,
 * g_ReplacementCardPrinting, g_ulPasswordMask, the conjunction and the field-in-use state. SetUp
 * therefore sets the AND conjunction, and TearDown restores each global for the next test.
 */
#include "data/tables/Users.h"

#include "common/CodeEntryState.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/engine/ConditionBuilders.h"
#include "data/tables/Config.h"
#include "support/LibraryRows.h"

#include <bit>

using namespace Qt::StringLiterals;

namespace {

class UsersTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    SetConjunctionAnd();
  }
  // Resets every global a test may change. g_pConfig points at a test's local Config and must not
  // outlive it.
  void TearDown() override {
    g_pConfig = nullptr;
    g_ReplacementCardPrinting = false;
    g_ulPasswordMask = kDefaultPasswordMask;
    SetConjunctionAnd();
    ResetFieldInUse();
  }

  // Adds a user through the table class, as the user dialog does; the stored UserID.
  int32_t AddThroughTable(Users& users, const QString& surname) {
    EXPECT_TRUE(users.AddNew());
    const int32_t id = users.GetUserID();
    users.SetSurname(surname);
    users.SetName(u"Eva"_s);
    users.SetStatus(1);
    EXPECT_TRUE(users.Update());
    return id;
  }
  // The UserCode column of the given user, read as an integer.
  int64_t StoredCode(int32_t userId) {
    return Scalar(u"SELECT UserCode FROM UsersTab WHERE UserID="_s + QString::number(userId));
  }
};

} // namespace

TEST_F(UsersTest, CardNumberCarriesTheDigitOfTheCardCopy) {
  const int32_t user = AddUser(4711, u"Meier"_s, 2);
  const int32_t other = AddUser(815, u"Abel"_s, 9);
  Users users(&m_db);
  // A card number is the user code followed by the digit of the card copy: code 4711 with copy 2
  // gives 47112. A known code with the wrong digit gives -2, and an unknown code (4712) gives -1.
  EXPECT_EQ(users.SelectByCode(47112), user);
  EXPECT_EQ(users.GetSurname(), u"Meier"_s);
  EXPECT_EQ(users.SelectByCode(47113), -2);
  EXPECT_EQ(users.SelectByCode(47122), -1);
  m_db.Execute(u"UPDATE UsersTab SET CardExemplar=3 WHERE UserID=?"_s, {DbValue(user)});
  // Once the copy becomes 3, the old card no longer matches.
  EXPECT_EQ(users.SelectByCode(47112), -2);

  // While replacement cards print, the card digit is that of the next copy.
  g_ReplacementCardPrinting = true;
  // During replacement printing the digit is the copy's plus one, and 9 is followed by 0. So code
  // 815 with copy 9 gives 8150, and the user's copy 3 gives 47114.
  EXPECT_EQ(users.SelectByCode(8150), other);
  EXPECT_EQ(users.SelectByCode(8159), -2);
  EXPECT_EQ(users.SelectByCode(47114), user);
}

TEST_F(UsersTest, NewUsersTakeTheNextCodeOnceEvenFromTwoWorkstations) {
  SetConfig(u"Misc_NextUserCode"_s, DbValue(int32_t{500}));
  // A second connection on the same file acts as the other workstation.
  Database other;
  other.Open(m_dir.filePath(u"library.db"_s), false);
  Config config(&m_db);
  g_pConfig = &config;
  Users here(&m_db);
  Users there(&other);

  // Both workstations start a new user before either stores one.
  ASSERT_TRUE(here.AddNew());
  ASSERT_TRUE(there.AddNew());
  // Both read 500 from the counter before either stores a user.
  EXPECT_EQ(here.GetUserCode(), 500);
  EXPECT_EQ(there.GetUserCode(), 500);
  here.SetSurname(u"Meier"_s);
  there.SetSurname(u"Abel"_s);
  ASSERT_TRUE(there.Update());
  // there stores first and keeps 500. here finds 500 taken at its Update and takes 501, so the
  // counter ends at 502 in the in-memory config and in ConfigTab.
  ASSERT_TRUE(here.Update());
  EXPECT_EQ(there.GetUserCode(), 500);
  EXPECT_EQ(here.GetUserCode(), 501);
  EXPECT_EQ(config.GetSet()->m_Misc_NextUserCode, 502);
  EXPECT_EQ(Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 502);

  // A write that fails hands out no code; editing a user takes none.
  ASSERT_TRUE(here.AddNew());
  here.SetSurname(u"Doppelt"_s);
  // Code 500 is already taken by there, so Update fails. The queued IDOK answers its one message
  // box.
  here.GetSet()->m_UserCode = 500;
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(here.Update());
  EXPECT_EQ(m_platform.messages().size(), 1u);
  ASSERT_TRUE(here.SelectByID(there.GetUserID()));
  ASSERT_TRUE(here.Edit());
  here.SetCity(u"Ort"_s);
  ASSERT_TRUE(here.Update());
  const int32_t next = AddThroughTable(here, u"Neu"_s);
  // Neither the failed write nor the edit moved the counter: the next user gets 502, and the
  // counter moves to 503.
  EXPECT_EQ(StoredCode(next), 502);
  EXPECT_EQ(Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 503);
}

TEST_F(UsersTest, PasswordIsStoredRotatedAndMaskedAndZeroIsNull) {
  Users users(&m_db);
  const int32_t id = AddThroughTable(users, u"Meier"_s);
  ASSERT_TRUE(users.SelectByID(id));
  // The values include 1 and all bits set, so high bits must carry round in the rotation.
  for (const uint32_t password : {123456u, 984708u, 1u, 0xFFFFFFFFu}) {
    ASSERT_TRUE(users.Edit());
    users.SetPassword(password);
    ASSERT_TRUE(users.Update());
    const int64_t stored = Scalar(u"SELECT Password FROM UsersTab"_s);
    // The stored value is the password rotated left by 2 bits and XORed with the mask, and a fresh
    // Users decodes it back.
    EXPECT_EQ(static_cast<uint32_t>(stored), std::rotl(password, 2) ^ kDefaultPasswordMask);
    Users reread(&m_db);
    ASSERT_TRUE(reread.SelectByID(id));
    EXPECT_EQ(reread.GetPassword(), password);
  }
  ASSERT_TRUE(users.Edit());
  users.SetPassword(0);
  ASSERT_TRUE(users.Update());
  // Password 0 is stored as NULL and reads back as 0.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab WHERE Password IS NULL"_s), 1);
  EXPECT_EQ(users.GetPassword(), 0u);

  // The mask comes from the settings file.
  g_ulPasswordMask = 0x12345;
  // 100000 is below 2^30, so rotating by 2 equals shifting left by 2. The mask set here replaces
  // the default.
  EXPECT_EQ(Users::EncodePassword(100000), static_cast<int32_t>((100000u << 2) ^ 0x12345u));
  EXPECT_EQ(Users::DecodePassword(Users::EncodePassword(100000)), 100000u);
}

TEST_F(UsersTest, FindByLoanStateAndGroup) {
  const int32_t reader = AddUser(1, u"Meier"_s);
  const int32_t borrower = AddUser(2, u"Abel"_s);
  const int32_t member = AddUser(3, u"Zorn"_s);
  const int32_t group = AddGroup(u"Leseclub"_s, reader);
  Insert(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (?, ?)"_s,
         {DbValue(group), DbValue(member)});
  AddLoan(AddCopy(AddTitle(u"Titel"_s), 1), borrower, OleDate(2024, 5, 1));
  Users users(&m_db);

  // Loan state 2 with no condition selects all three users.
  EXPECT_EQ(users.Find({}, 2, -1), 0);
  EXPECT_EQ(users.GetCount(), 3);
  // State 1 matches only the user with a loan, and state 0 the two without. Adding the group keeps
  // only its member, not the user passed to AddGroup.
  EXPECT_EQ(users.Find({}, 1, -1), 1);
  EXPECT_EQ(users.GetUserID(), borrower);
  EXPECT_EQ(users.Find({}, 0, -1), 2);
  EXPECT_EQ(users.Find({}, 0, group), 1);
  EXPECT_EQ(users.GetUserID(), member);
  // The surname condition matches 'Abel' although it is written in lower case.
  EXPECT_EQ(users.Find(u" AND Surname='abel'"_s, 2, -1), 1);
  EXPECT_EQ(users.Find(u"SELECT * FROM UsersTab"_s, 4, -1), 3);
  SetConjunctionOr();
  // With the OR conjunction the condition text starts with OR, and the test expects all three
  // users here.
  EXPECT_EQ(users.Find(u" OR  Surname='Meier'"_s, 1, group), 3);
  EXPECT_EQ(users.Find({}, 3, -1), 0);
  m_platform.queueMessageAnswer(IDOK);
  // A condition naming an unknown column shows one message and gives 0.
  EXPECT_EQ(users.Find(u" OR  NoSuchColumn=1"_s, 2, -1), 0);
  EXPECT_EQ(m_platform.messages().size(), 1u);
}

TEST_F(UsersTest, TextsTrimmingAndDisplayName) {
  Users users(&m_db);
  ASSERT_TRUE(users.AddNew());
  users.SetSurname(u" Meier "_s);
  users.SetName(u"Eva "_s);
  users.SetIdentifier(u" 5a "_s);
  users.SetSex(u"w "_s);
  users.SetStreet(u" Weg 1"_s);
  users.SetCity(u"Ort "_s);
  users.SetTelephone(u" 0123"_s);
  users.SetGroup(u" 5a"_s);
  users.SetComments(u"x "_s);
  users.SetVariable1(u" y"_s);
  users.SetVariable2(u" z "_s);
  users.SetStatus(4);
  users.SetPermission(true);
  users.SetAccount(Currency(-2, -5000));
  users.SetBirthday(OleDate(1990, 7, 3));
  users.SetActualized(OleDate(2024, 5, 14, 9, 0));
  ASSERT_TRUE(users.Update());

  // Surrounding spaces are trimmed when stored. The identifier follows the name in parentheses
  // after two spaces.
  EXPECT_EQ(users.GetDisplayName(true), u"Meier, Eva  (5a)"_s);
  EXPECT_EQ(users.GetDisplayName(false), u"Eva Meier  (5a)"_s);
  // Sex keeps its trailing space, unlike the other texts.
  EXPECT_EQ(users.GetSex(), u"w "_s);
  EXPECT_EQ(users.GetVariable2(), u"z"_s);
  EXPECT_EQ(users.GetStatusName(), u"Systembetreuer"_s);
  EXPECT_EQ(users.GetPermissionText(), u"ja"_s);
  EXPECT_EQ(users.GetTeacherText(), u"nein"_s);
  EXPECT_EQ(users.GetBirthdayText(), u"03.07.1990"_s);
  EXPECT_EQ(users.GetActualizedText(), u"14.05.2024"_s);
  // The account text of a negative amount holds no space.
  EXPECT_FALSE(users.GetAccountText().contains(u' '));

  ASSERT_TRUE(users.Edit());
  users.SetIdentifier({});
  users.SetBirthday(OleDate::MakeInvalid());
  ASSERT_TRUE(users.Update());
  // An empty identifier drops the part in parentheses. An invalid birthday is stored as NULL and
  // shows as empty text.
  EXPECT_EQ(users.GetDisplayName(false), u"Eva Meier"_s);
  EXPECT_EQ(users.GetBirthdayText(), QString());
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab WHERE Birthday IS NULL"_s), 1);
}

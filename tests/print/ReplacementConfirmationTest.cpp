/*
 * Tests that confirming replacement cards advances a user's card digit only for records that were
 * printed. ConfirmAll confirms every printed record, walking them from last to first;
 * ConfirmScanned confirms one scanned record. The card digit steps by one and wraps, so 9 becomes
 * 0 and 4 becomes 5.
 */
#include "print/ReplacementConfirmation.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ReplacementConfirmationTest : public ::testing::Test {
protected:
  // Users 1 (card digit 9), 2 (4) and 3 (4).
  void SetUp() override {
    // Each fixture gets its own in-memory database with the full schema.
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    for (const auto& [user, digit] : std::vector<std::pair<int, int>>{{1, 9}, {2, 4}, {3, 4}})
      m_db.Execute(u"INSERT INTO UsersTab (UserID, UserCode, Surname, CardExemplar) VALUES ("_s +
                   QString::number(user) + u", "_s + QString::number(user) + u", 'S', "_s +
                   QString::number(digit) + u")"_s);
  }

  // Card digits ordered by user id, so index 0 is user 1.
  std::vector<int> Digits() {
    std::vector<int> digits;
    Statement read(m_db, u"SELECT CardExemplar FROM UsersTab ORDER BY UserID"_s);
    while (read.Step())
      digits.push_back(static_cast<int>(read.ColumnInt64(0)));
    return digits;
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(ReplacementConfirmationTest, OnlyPrintedEntriesAreConfirmed) {
  struct Case {
    const char* name;
    CardKind kind;
    std::vector<int32_t> printed;
    std::vector<int32_t> scanned; // empty: "Ja"
    std::vector<int32_t> confirmed;
    std::vector<int> digits;
  };
  // Labels change no digit. A record not printed, or scanned once more than it was printed, is not
  // confirmed. A user printed twice gets the new digit only once, whether by "Ja" or by two scans.
  const Case cases[] = {
      {"Ja confirms the printed two of three", CardKind::UserCards, {1, 2}, {}, {2, 1}, {0, 5, 4}},
      {"two of three scanned", CardKind::UserCards, {1, 2, 3}, {3, 1}, {3, 1}, {0, 4, 5}},
      {"an entry not printed changes nothing", CardKind::UserCards, {1}, {3, 1, 1}, {1}, {0, 4, 4}},
      {"labels change no user", CardKind::Labels, {1, 1}, {1, 2}, {1}, {9, 4, 4}},
      // Both cards of a user entered twice carry the next digit: it is set once.
      {"Ja on a user entered twice", CardKind::UserCards, {1, 1}, {}, {1, 1}, {0, 4, 4}},
      {"a user entered twice scanned twice",
       CardKind::UserCards,
       {2, 2},
       {2, 2},
       {2, 2},
       {9, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the digits to 9, 4, 4 so every case starts from the same state.
    m_db.Execute(u"UPDATE UsersTab SET CardExemplar=CASE UserID WHEN 1 THEN 9 ELSE 4 END"_s);
    ReplacementConfirmation confirmation(&m_db, c.kind, c.printed);
    if (c.scanned.empty()) {
      EXPECT_TRUE(confirmation.ConfirmAll());
    } else {
      for (int32_t record : c.scanned)
        confirmation.ConfirmScanned(record);
    }
    EXPECT_EQ(confirmation.Confirmed(), c.confirmed);
    EXPECT_EQ(Digits(), c.digits);
  }
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(ReplacementConfirmationTest, AUserThatCannotBeWrittenKeepsItsCard) {
  // Makes any update of user 2 abort, so ConfirmAll fails there and shows a message, answered by
  // the queued IDOK. Users 3 and 1 are still confirmed and advanced.
  m_db.Execute(u"CREATE TRIGGER KeepTwo BEFORE UPDATE ON UsersTab WHEN OLD.UserID=2 "
               u"BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
  ReplacementConfirmation confirmation(&m_db, CardKind::UserCards, {1, 2, 3});
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(confirmation.ConfirmAll());
  EXPECT_EQ(confirmation.Confirmed(), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Digits(), (std::vector<int>{0, 4, 5}));
  EXPECT_FALSE(m_platform.messages().empty());

  m_db.Execute(u"DROP TRIGGER KeepTwo"_s);
  // With the trigger dropped, user 2 stays confirmable by a scan and its digit goes from 4 to 5.
  EXPECT_TRUE(confirmation.ConfirmScanned(2));
  EXPECT_EQ(Digits(), (std::vector<int>{0, 5, 5}));
}

} // namespace

/*
 * Tests GroupLending on a class of three participants and a title of five copies. Fees are
 * configured so that an overdue single loan carries a fee. GroupLendingTables builds its own table
 * objects, a LendingService and the GroupLending on one database. The tests cover the group's due
 * date, a participant's loan already held, the checks on a scanned copy, lending with a failure,
 * extending the group and taking back. Loan and Counters read a copy's loan and its counters back
 * as comparable values. The last test uses a second connection to take a loan back between
 * CheckReturn and TakeBack.
 */
#include "lending/GroupLending.h"

#include "common/Clock.h"
#include "common/Currency.h"
#include "data/lending/LendingService.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "support/LibraryRows.h"

#include <QString>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Monday, 14 September 2026.
const OleDate kGroupLendToday(2026, 9, 14);
// 18 days after kGroupLendToday.
const OleDate kGroupDue(2026, 10, 2);

// The group lending on table objects of its own, as the dialog lends it its objects.
struct GroupLendingTables {
  // Members are built in declaration order: the five tables, then service, which uses them, then
  // lending, which uses service. Reordering the members would hand over objects not yet built.
  explicit GroupLendingTables(Database& db)
      : lends(&db), invs(&db), users(&db), returns(&db), groups(&db),
        service(db, lends, invs, users, returns, groups), lending(service, lends, invs) {}
  Lends lends;
  Invs invs;
  Users users;
  Returns returns;
  Groups groups;
  LendingService service;
  GroupLending lending;
};

// A class of three with a title of five copies.
class GroupLendingTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The fee settings let the overdue single loan of the take-back test carry a fee above zero,
    // which that test asserts.
    SetConfig(u"Lend_FirstFee"_s, DbValue(Currency(0, 5000)));
    SetConfig(u"Lend_DailyFee"_s, DbValue(Currency(0, 1000)));
    SetConfig(u"Lend_FeeDays"_s, DbValue(int16_t{62}));
    m_book = AddTitle(u"Die Brücke"_s);
    m_otherBook = AddTitle(u"Emil"_s);
    for (int32_t i = 0; i < 5; ++i)
      m_copies.push_back(AddCopy(m_book, 101 + i));
    for (int32_t i = 0; i < 3; ++i)
      m_users.push_back(AddUser(4711 + i, u"Teilnehmer"_s));
    m_group = AddGroup(u"5b"_s, m_users[0]);
    m_otherGroup = AddGroup(u"5a"_s, m_users[0]);
    // Every user starts with the same Account, so the take-back test can compare the sum of all
    // accounts.
    m_db.Execute(u"UPDATE UsersTab SET Account=?"_s, {DbValue(Currency(2, 0))});
    m_tables = std::make_unique<GroupLendingTables>(m_db);
  }

  // Gives "user|due|extensions|group", with -1 for a loan without a group, or "none" when the copy
  // has no loan.
  QString Loan(int32_t invId) {
    Statement row(m_db,
                  u"SELECT UserID, \"Return\", Extensions, IFNULL(GroupID, -1) FROM LendsTab "
                  u"WHERE InvID=?"_s,
                  Statement::Dialect::Native);
    row.BindAll({DbValue(invId)});
    if (!row.Step()) return u"none"_s;
    return u"%1|%2|%3|%4"_s
        .arg(row.ColumnText(0), OleDate(row.ColumnDouble(1)).Format(u"%d.%m.%Y"_s))
        .arg(row.ColumnInt64(2))
        .arg(row.ColumnInt64(3));
  }
  // Packs both counters into one number: LendTimes 1 and LendSince 1 give 101.
  int64_t Counters(int32_t invId) {
    return Scalar(u"SELECT IFNULL(LendTimes, 0) * 100 + IFNULL(LendSince, 0) FROM InvsTab "
                  u"WHERE InvID="_s +
                  QString::number(invId));
  }

  FixedClock m_clock{OleDate(2026, 9, 14, 11, 20)};
  // Opened once the database is.
  std::unique_ptr<GroupLendingTables> m_tables;
  int32_t m_book = 0;
  int32_t m_otherBook = 0;
  int32_t m_group = 0;
  int32_t m_otherGroup = 0;
  std::vector<int32_t> m_copies;
  std::vector<int32_t> m_users;
};

// There is no due date before any loan. The group's date is that of the loan added first,
// 11.9.2026, although that date has passed. The other group's loan and the other title do not
// count.
TEST_F(GroupLendingTest, TheGroupsDueDateIsItsFirstLoansEvenWhenItHasPassed) {
  EXPECT_FALSE(m_tables->lending.GroupDue(m_group, m_book).has_value());
  AddLoan(m_copies[0], m_users[0], kGroupLendToday - 3.0, m_group);
  AddLoan(m_copies[1], m_users[1], kGroupDue, m_group);
  AddLoan(m_copies[2], m_users[2], kGroupDue, m_otherGroup);
  ASSERT_TRUE(m_tables->lending.GroupDue(m_group, m_book).has_value());
  EXPECT_EQ(*m_tables->lending.GroupDue(m_group, m_book), kGroupLendToday - 3.0);
  EXPECT_FALSE(m_tables->lending.GroupDue(m_group, m_otherBook).has_value());
}

TEST_F(GroupLendingTest, AHeldLoanDueEarlierMovesIntoTheGroupAndALaterOneStays) {
  struct HeldCase {
    const char* name;
    int32_t groupBefore; // 1 this group, 2 the other group, -1 single loan, 0 no loan
    double dueFromGroupDate;
    GroupLending::HeldLoan expected;
    const char* dueAfter;
    int32_t extensionsAfter;
    int32_t groupAfter;
  };
  // Codes 0 and -1 both map to -1, the value Loan shows for no group.
  const auto group = [&](int32_t g) { return g == 1 ? m_group : g == 2 ? m_otherGroup : -1; };
  // Offsets count from 2.10.2026. A group loan at -5 stays 27.09.2026. A single or other-group
  // loan at -1 (1.10.2026) moves into the group at 2.10.2026 with one extension. One on the same
  // day, or at +3 (5.10.2026), keeps its date and its group.
  const HeldCase cases[] = {
      {"no loan", 0, 0, GroupLending::HeldLoan::None, nullptr, 0, 0},
      {"in this group", 1, -5, GroupLending::HeldLoan::InThisGroup, "27.09.2026", 0, 1},
      {"single loan due earlier", -1, -1, GroupLending::HeldLoan::DueEarlier, "02.10.2026", 1, 1},
      {"other group due earlier", 2, -1, GroupLending::HeldLoan::DueEarlier, "02.10.2026", 1, 1},
      {"single loan due the same day", -1, 0, GroupLending::HeldLoan::DueLaterOrSame, "02.10.2026",
       0, -1},
      {"other group due later", 2, 3, GroupLending::HeldLoan::DueLaterOrSame, "05.10.2026", 0, 2},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without any loan.
    m_db.Execute(u"DELETE FROM LendsTab"_s);
    if (c.groupBefore != 0)
      AddLoan(m_copies[0], m_users[1], kGroupDue + c.dueFromGroupDate, group(c.groupBefore));
    int32_t held = -1;
    const GroupLending::HeldLoan result =
        m_tables->lending.Held(m_users[1], m_book, m_group, kGroupDue, held);
    EXPECT_EQ(result, c.expected);
    // held is checked only where the loan is due earlier. Only then is it moved into the group.
    if (result == GroupLending::HeldLoan::DueEarlier) {
      EXPECT_EQ(held, m_copies[0]);
      EXPECT_TRUE(m_tables->lending.MoveIntoGroup(held, m_group, kGroupDue));
    }
    EXPECT_EQ(Loan(m_copies[0]), c.dueAfter ? u"%1|%2|%3|%4"_s.arg(m_users[1])
                                                  .arg(QString::fromUtf8(c.dueAfter))
                                                  .arg(c.extensionsAfter)
                                                  .arg(group(c.groupAfter))
                                            : u"none"_s);
  }
}

TEST_F(GroupLendingTest, AScannedCopyIsCheckedForItsTitleItsStateAndAnOpenLoan) {
  // Copies that should be refused. The lent one that is not lendable shows that StillLent wins
  // even when the lendable flag is ignored.
  const int32_t notLendable = AddCopy(m_book, 201, false);
  const int32_t missing = AddCopy(m_book, 202, true, 2);
  const int32_t lentNotLendable = AddCopy(m_book, 203, false);
  const int32_t otherTitle = AddCopy(m_otherBook, 204);
  // A single loan without a group still makes copy 1 StillLent.
  AddLoan(m_copies[1], m_users[0], kGroupDue);
  AddLoan(lentNotLendable, m_users[0], kGroupDue, m_otherGroup);
  struct CopyCase {
    const char* name;
    int32_t invId;
    bool ignored;
    GroupLending::CopyCheck expected;
  };
  const CopyCase cases[] = {
      {"fits", m_copies[0], false, GroupLending::CopyCheck::Fits},
      {"another title", otherTitle, false, GroupLending::CopyCheck::OtherTitle},
      {"no copy at all", 99999, false, GroupLending::CopyCheck::OtherTitle},
      {"not lendable", notLendable, false, GroupLending::CopyCheck::NotLendable},
      {"not in stock", missing, false, GroupLending::CopyCheck::NotLendable},
      {"not lendable, ignored", notLendable, true, GroupLending::CopyCheck::Fits},
      {"still lent", m_copies[1], false, GroupLending::CopyCheck::StillLent},
      {"not lendable ignored, still lent", lentNotLendable, true,
       GroupLending::CopyCheck::StillLent},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_tables->lending.CheckCopy(c.invId, m_book, c.ignored), c.expected);
  }
}

TEST_F(GroupLendingTest, AFailedLoanLeavesNothingOfItAndTheNextParticipantIsStillServed) {
  // Aborts any update of the first copy's InvsTab row, so the lend fails part way.
  m_db.Execute(u"CREATE TRIGGER RefuseSecondCopy BEFORE UPDATE ON InvsTab WHEN OLD.InvID="_s +
               QString::number(m_copies[0]) + u" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
  int32_t messages = 0;
  // Counts shown messages. The queued IDOK answers the single error box.
  m_platform.setMessageObserver([&](const QString&) { ++messages; });
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(m_tables->lending.Lend(m_users[0], m_copies[0], m_group, kGroupDue));
  // Neither a loan nor changed counters remain of the failed lend.
  EXPECT_EQ(Loan(m_copies[0]), u"none"_s);
  EXPECT_EQ(Counters(m_copies[0]), 0);
  EXPECT_EQ(messages, 1);
  EXPECT_TRUE(m_tables->lending.Lend(m_users[1], m_copies[1], m_group, kGroupDue));
  EXPECT_EQ(Loan(m_copies[1]), u"%1|02.10.2026|0|%2"_s.arg(m_users[1]).arg(m_group));
  // The next participant's lend gets its loan and both counters set to 1.
  EXPECT_EQ(Counters(m_copies[1]), 101);
}

TEST_F(GroupLendingTest, ExtendingRewritesEveryParticipantsLoanAndCountsOnlyALaterDate) {
  AddLoan(m_copies[0], m_users[0], kGroupDue, m_group);
  AddLoan(m_copies[1], m_users[1], kGroupDue, m_group);
  // Another group's loan and another title stay as they are.
  AddLoan(m_copies[2], m_users[2], kGroupDue, m_otherGroup);
  const int32_t emil = AddCopy(m_otherBook, 301);
  AddLoan(emil, m_users[0], kGroupDue, m_group);

  // Only the two loans of this group and this title are rewritten. Moving the date earlier, to
  // 28.9.2026, leaves extensions at 0; moving it later, to 9.10.2026, counts one.
  EXPECT_EQ(m_tables->lending.ExtendGroup(m_users, m_group, m_book, kGroupDue - 4.0), 2);
  EXPECT_EQ(Loan(m_copies[0]), u"%1|28.09.2026|0|%2"_s.arg(m_users[0]).arg(m_group));
  EXPECT_EQ(m_tables->lending.ExtendGroup(m_users, m_group, m_book, kGroupDue + 7.0), 2);
  EXPECT_EQ(Loan(m_copies[0]), u"%1|09.10.2026|1|%2"_s.arg(m_users[0]).arg(m_group));
  EXPECT_EQ(Loan(m_copies[1]), u"%1|09.10.2026|1|%2"_s.arg(m_users[1]).arg(m_group));
  EXPECT_EQ(Loan(m_copies[2]), u"%1|02.10.2026|0|%2"_s.arg(m_users[2]).arg(m_otherGroup));
  EXPECT_EQ(Loan(emil), u"%1|02.10.2026|0|%2"_s.arg(m_users[0]).arg(m_group));
}

TEST_F(GroupLendingTest, TakingBackAsksForSingleAndOtherGroupsLoansAndKeepsTheFeeAsPenalty) {
  // A single loan due 4.9.2026, ten days before today, so it is overdue and carries a fee.
  AddLoan(m_copies[0], m_users[0], kGroupLendToday - 10.0);
  AddLoan(m_copies[1], m_users[1], kGroupDue, m_otherGroup);
  AddLoan(m_copies[2], m_users[2], kGroupDue, m_group);
  struct ReturnCase {
    const char* name;
    int32_t invId;
    int32_t groupId;
    GroupLending::ReturnCheck expected;
  };
  // With no group chosen, another group's loan is Free, while a single loan is still asked about.
  const ReturnCase cases[] = {
      {"not lent", m_copies[3], m_group, GroupLending::ReturnCheck::NotLent},
      {"single loan", m_copies[0], m_group, GroupLending::ReturnCheck::SingleLoan},
      {"single loan, no group chosen", m_copies[0], -1, GroupLending::ReturnCheck::SingleLoan},
      {"other group", m_copies[1], m_group, GroupLending::ReturnCheck::OtherGroup},
      {"other group, no group chosen", m_copies[1], -1, GroupLending::ReturnCheck::Free},
      {"this group", m_copies[2], m_group, GroupLending::ReturnCheck::Free},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t lendId = -1;
    EXPECT_EQ(m_tables->lending.CheckReturn(c.invId, c.groupId, lendId), c.expected);
    // lendId is set for every result except NotLent.
    EXPECT_EQ(lendId == -1, c.expected == GroupLending::ReturnCheck::NotLent);
  }

  // FindInv positions the table object on that copy's loan, so GetFee and GetLendID read it.
  m_tables->lends.SelectAllLends();
  ASSERT_TRUE(m_tables->lends.FindInv(m_copies[0]));
  const Currency fee = m_tables->lends.GetFee();
  ASSERT_GT(fee.raw(), 0);
  const int64_t accountBefore = Scalar(u"SELECT SUM(Account) FROM UsersTab"_s);
  ASSERT_TRUE(m_tables->lending.TakeBack(m_copies[0], m_tables->lends.GetLendID()));
  EXPECT_EQ(Loan(m_copies[0]), u"none"_s);
  EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab WHERE InvID="_s + QString::number(m_copies[0])),
            fee.raw());
  // The fee ends up only as the return's Penalty; no account changes.
  EXPECT_EQ(Scalar(u"SELECT SUM(Account) FROM UsersTab"_s), accountBefore);
}

// Between the check (and the questions it leads to) and the return, another workstation takes the
// loan back, and perhaps lends the copy anew: nothing is written here, and the desk's message says
// what the other workstation did.
TEST_F(GroupLendingTest, ALoanTakenBackElsewhereAfterTheCheckIsLeftAlone) {
  struct Case {
    const char* name;
    bool lentAnew;
    QString message;
  };
  const Case cases[] = {
      {"taken back", false,
       u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen "
       u"worden. Die Aktion wurde nicht ausgeführt."_s},
      {"taken back and lent anew", true,
       u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen und "
       u"neu ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s},
  };
  Database other;
  // A second connection to the same file acts as the other workstation.
  other.Open(m_dir.filePath(u"library.db"_s), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other.Execute(u"DELETE FROM LendsTab"_s);
    AddLoan(m_copies[2], m_users[2], kGroupDue, m_group);
    int32_t lendId = -1;
    ASSERT_EQ(m_tables->lending.CheckReturn(m_copies[2], m_group, lendId),
              GroupLending::ReturnCheck::Free);

    // Takes the loan back after the check. In the second case it lends the copy anew to another
    // user, without a group.
    other.Execute(u"DELETE FROM LendsTab WHERE InvID=?"_s, {DbValue(m_copies[2])});
    if (c.lentAnew)
      other.Execute(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
                    u"VALUES (?, ?, ?, ?, 0)"_s,
                    {DbValue(m_copies[2]), DbValue(m_users[0]), DbValue(kGroupLendToday),
                     DbValue(kGroupDue)});
    const QString loanBefore = Loan(m_copies[2]);
    m_platform.queueMessageAnswer(IDOK);
    const size_t shown = m_platform.messages().size();
    EXPECT_FALSE(m_tables->lending.TakeBack(m_copies[2], lendId));
    ASSERT_EQ(m_platform.messages().size(), shown + 1);
    EXPECT_EQ(m_platform.messages().back().text, c.message);
    EXPECT_EQ(Loan(m_copies[2]), loanBefore);
    // No return row is written in either case.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ReturnsTab"_s), 0);
  }
}

} // namespace

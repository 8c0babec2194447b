#include "data/lending/LendingService.h"

#include "common/Clock.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "support/AnsweringPlatform.h"
#include "support/LibraryRows.h"
#include "support/StatementStartHook.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Monday, 14 September 2026.
const OleDate kToday(2026, 9, 14);

class LendingServiceTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    SetConfig(u"Lend_FirstFee"_s, DbValue(Currency(0, 5000)));
    SetConfig(u"Lend_DailyFee"_s, DbValue(Currency(0, 1000)));
    // Open Monday to Friday.
    SetConfig(u"Lend_FeeDays"_s, DbValue(int16_t{62}));
    m_book = AddTitle(u"Die Brücke"_s);
    m_copy = AddCopy(m_book, 101);
    m_user = AddUser(4711, u"Meier"_s);
    m_db.Execute(u"UPDATE UsersTab SET Account=?, Sex='w', Birthday=?, \"Group\"='5b', "
                 u"Identifier='Eva M.' WHERE UserID=?"_s,
                 {DbValue(Currency(2, 0)), DbValue(OleDate(2015, 3, 1)), DbValue(m_user)});
  }

  QString Tables() { return LendingRows(m_db); }
  int64_t AccountRaw() {
    return Scalar(u"SELECT Account FROM UsersTab WHERE UserID="_s + QString::number(m_user));
  }

  FixedClock m_clock{OleDate(2026, 9, 14, 11, 20)};
  int32_t m_book = 0;
  int32_t m_copy = 0;
  int32_t m_user = 0;
};

// The service on table objects of its own, as a dialog lends it its objects.
struct ServiceOnTables {
  explicit ServiceOnTables(Database& db)
      : lends(&db), invs(&db), users(&db), returns(&db), groups(&db),
        service(db, lends, invs, users, returns, groups) {}
  Lends lends;
  Invs invs;
  Users users;
  Returns returns;
  Groups groups;
  LendingService service;
};

struct InjectedFailure {
  const char* step;
  // The trigger's event: "INSERT ON LendsTab" and the like.
  const char* event;
  std::function<bool(LendingService&, int32_t copy, int32_t user)> action;
  // The copy is lent before the action, due ten days ago (overdue, so a fee is due).
  bool lentBefore;
};

// One desk lending the copy to its user again and again, as a desk does it: it looks whether the
// copy is free, the operator takes a moment, the desk lends, and the loan is taken back. The
// number of loans made.
int LendInALoop(Database& db, int32_t copy, int32_t user, int rounds) {
  ServiceOnTables tables(db);
  int loans = 0;
  // The desk reads under the error guard: a loan the other desk deletes while it is read is
  // reported.
  const auto loanOf = [&](int32_t& lendId) {
    lendId = -1;
    return ErrorGuard::Run(false, [&] {
      tables.lends.SelectAllLends();
      if (tables.lends.FindInv(copy)) lendId = tables.lends.GetLendID();
    });
  };
  for (int round = 0; round < rounds; ++round) {
    int32_t lendId = -1;
    if (!loanOf(lendId) || lendId >= 0) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!tables.service.Lend(user, copy, OleDate(2026, 9, 28), -1)) continue;
    ++loans;
    if (loanOf(lendId) && lendId >= 0)
      tables.service.TakeBack(copy, LendingService::FeeBooking::PenaltyOnly, lendId);
  }
  return loans;
}

} // namespace

TEST_F(LendingServiceTest, AFailedStepLeavesEveryTableAsBeforeAndShowsTheErrorOnceAfterwards) {
  const auto lend = [](LendingService& s, int32_t copy, int32_t user) {
    return s.Lend(user, copy, OleDate(2026, 9, 28), -1);
  };
  const auto extend = [](LendingService& s, int32_t copy, int32_t) {
    return s.Extend(copy, OleDate(2026, 9, 28), LendingService::FeeBooking::ToAccount);
  };
  const auto takeBack = [](LendingService& s, int32_t copy, int32_t) {
    return s.TakeBack(copy, LendingService::FeeBooking::ToAccount);
  };
  const auto pay = [](LendingService& s, int32_t, int32_t user) {
    return s.Pay(user, Currency(1, 0));
  };
  const InjectedFailure cases[] = {
      {"lend: the loan row", "INSERT ON LendsTab", lend, false},
      {"lend: the copy's counters", "UPDATE ON InvsTab", lend, false},
      {"extend: the account", "UPDATE ON UsersTab", extend, true},
      {"extend: the loan", "UPDATE ON LendsTab", extend, true},
      {"take back: the account", "UPDATE ON UsersTab", takeBack, true},
      {"take back: the return row", "INSERT ON ReturnsTab", takeBack, true},
      {"take back: the loan's deletion", "DELETE ON LendsTab", takeBack, true},
      {"pay: the account", "UPDATE ON UsersTab", pay, false},
  };
  for (const InjectedFailure& c : cases) {
    SCOPED_TRACE(c.step);
    m_db.Execute(u"DELETE FROM LendsTab"_s);
    if (c.lentBefore) AddLoan(m_copy, m_user, kToday - 10.0);
    ServiceOnTables tables(m_db);
    LendingService& service = tables.service;
    const QString before = Tables();
    m_db.Execute(u"CREATE TRIGGER Refuse BEFORE "_s + QString::fromUtf8(c.event) +
                 u" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
    QStringList seen;
    m_platform.setMessageObserver([&](const QString&) { seen.append(Tables()); });
    const size_t shown = m_platform.messages().size();

    m_platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(c.action(service, m_copy, m_user));

    m_db.Execute(u"DROP TRIGGER Refuse"_s);
    EXPECT_EQ(Tables(), before);
    ASSERT_EQ(m_platform.messages().size(), shown + 1);
    EXPECT_TRUE(m_platform.messages().back().text.contains(u"gesperrt"_s));
    // The message came after the rollback: the tables were as before while it was shown.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], before);
    // The service works again once the engine does.
    EXPECT_TRUE(c.action(service, m_copy, m_user));
    m_platform.setMessageObserver({});
  }
}

TEST_F(LendingServiceTest, LendWritesTheLoanAndRaisesBothCounters) {
  m_db.Execute(u"UPDATE InvsTab SET LendTimes=7, LendSince=NULL WHERE InvID=?"_s,
               {DbValue(m_copy)});
  const int32_t leader = AddUser(4712, u"Lehrer"_s);
  const int32_t group = AddGroup(u"Leseclub"_s, leader);
  const int32_t other = AddCopy(m_book, 102);
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.Lend(m_user, m_copy, OleDate(2026, 9, 28), -1));
  ASSERT_TRUE(service.Lend(m_user, other, OleDate(2026, 10, 5), group));

  EXPECT_EQ(Scalar(u"SELECT LendTimes FROM InvsTab WHERE InvID="_s + QString::number(m_copy)), 8);
  EXPECT_EQ(Scalar(u"SELECT LendSince FROM InvsTab WHERE InvID="_s + QString::number(m_copy)), 1);
  EXPECT_EQ(
      Scalar(u"SELECT LendTimes + LendSince FROM InvsTab WHERE InvID="_s + QString::number(other)),
      2);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE InvID="_s + QString::number(m_copy) +
                   u" AND UserID="_s + QString::number(m_user) +
                   u" AND Lent=46279 AND \"Return\"=46293 AND Extensions=0 AND GroupID IS NULL"_s),
            1);
  EXPECT_EQ(Scalar(u"SELECT GroupID FROM LendsTab WHERE InvID="_s + QString::number(other)), group);
}

TEST_F(LendingServiceTest, TakeBackChargesTheOverdueOpeningDaysOnce) {
  struct FeeCase {
    const char* name;
    OleDate due;
    int64_t feeCents;
  };
  // Today is a Monday; the library opens Monday to Friday.
  const FeeCase cases[] = {
      {"due today", kToday, 0},
      {"due tomorrow", kToday + 1.0, 0},
      {"due on Friday, the last opening day", OleDate(2026, 9, 11), 50},
      {"due three opening days ago", OleDate(2026, 9, 9), 70},
      {"due on Saturday: no opening day since", OleDate(2026, 9, 12), 0},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_db.Execute(u"UPDATE UsersTab SET Account=0"_s);
    AddLoan(m_copy, m_user, c.due);
    ServiceOnTables tables(m_db);
    LendingService& service = tables.service;
    ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));
    EXPECT_EQ(AccountRaw(), -c.feeCents * 100);
    EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab ORDER BY ReturnID DESC"_s), c.feeCents * 100);
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);
  }
}

TEST_F(LendingServiceTest, TheReturnRowKeepsTheLoanAndTheBorrowerAsTheyWere) {
  m_db.Execute(u"UPDATE UsersTab SET Name=?, Surname=? WHERE UserID=?"_s,
               {DbValue(QString(75, u'N')), DbValue(QString(75, u'S')), DbValue(m_user)});
  const int32_t loan = AddLoan(m_copy, m_user, OleDate(2026, 9, 11));
  m_db.Execute(u"UPDATE LendsTab SET Extensions=2 WHERE LendID=?"_s, {DbValue(loan)});
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));

  Statement row(m_db,
                u"SELECT InvID, UserID, Lent, \"Return\", Extensions, GroupID, Returned, Penalty, "
                u"UserName, UserGender, UserYOB, ClassName, GroupName FROM ReturnsTab"_s,
                Statement::Dialect::Native);
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnInt64(0), m_copy);
  EXPECT_EQ(row.ColumnInt64(1), m_user);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(2), (OleDate(2026, 9, 11) - 14.0).value());
  EXPECT_DOUBLE_EQ(row.ColumnDouble(3), OleDate(2026, 9, 11).value());
  EXPECT_EQ(row.ColumnInt64(4), 2);
  EXPECT_EQ(row.ColumnInt64(5), -1);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(6), OleDate(2026, 9, 14, 11, 20).value());
  EXPECT_EQ(row.ColumnInt64(7), 5000);
  // First name, surname and identifier fill 162 characters; the column keeps its 100.
  EXPECT_EQ(row.ColumnText(8), QString(75, u'N') + u' ' + QString(24, u'S'));
  EXPECT_EQ(row.ColumnText(9), u"w"_s);
  EXPECT_EQ(row.ColumnInt64(10), 2015);
  EXPECT_EQ(row.ColumnText(11), u"5b"_s);
  EXPECT_EQ(row.ColumnText(12), QString());
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);
  EXPECT_EQ(AccountRaw(), 15000);
}

// The return row keeps the borrower's year of birth; -1 when the birthday is unknown.
TEST_F(LendingServiceTest, TheReturnRowKeepsTheYearOfBirthOrMinusOne) {
  const struct {
    DbValue birthday;
    int64_t year;
  } cases[] = {{DbValue(OleDate(2015, 3, 1)), 2015}, {DbValue(), -1}};
  for (const auto& c : cases) {
    m_db.Execute(u"UPDATE UsersTab SET Birthday=? WHERE UserID=?"_s, {c.birthday, DbValue(m_user)});
    AddLoan(m_copy, m_user, kToday);
    ServiceOnTables tables(m_db);
    ASSERT_TRUE(tables.service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));
    EXPECT_EQ(Scalar(u"SELECT UserYOB FROM ReturnsTab ORDER BY ReturnID DESC"_s), c.year);
  }
}

TEST_F(LendingServiceTest, AGroupLoanComesBackFreeWithItsGroup) {
  const int32_t leader = AddUser(4712, u"Lehrer"_s);
  const int32_t group = AddGroup(u"Leseclub"_s, leader);
  AddLoan(m_copy, m_user, kToday - 20.0, group);
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));

  EXPECT_EQ(Scalar(u"SELECT GroupID FROM ReturnsTab"_s), group);
  EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab"_s), 0);
  Statement name(m_db, u"SELECT GroupName FROM ReturnsTab"_s);
  ASSERT_TRUE(name.Step());
  EXPECT_EQ(name.ColumnText(0), u"Leseclub"_s);
  EXPECT_EQ(AccountRaw(), 20000);
}

TEST_F(LendingServiceTest, PenaltyOnlyKeepsTheFeeInTheReturnRowAndLeavesTheAccount) {
  AddLoan(m_copy, m_user, OleDate(2026, 9, 9));
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::PenaltyOnly));

  EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab"_s), 7000);
  EXPECT_EQ(AccountRaw(), 20000);
}

TEST_F(LendingServiceTest, AnExtensionChargesTheDaysSoFarAndTheReturnOnlyTheDaysAfterIt) {
  // Due Wednesday 9 September: three opening days overdue.
  const int32_t loan = AddLoan(m_copy, m_user, OleDate(2026, 9, 9));
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.Extend(m_copy, OleDate(2026, 9, 16), LendingService::FeeBooking::ToAccount));
  EXPECT_EQ(AccountRaw(), 20000 - 7000);
  EXPECT_EQ(Scalar(u"SELECT Extensions FROM LendsTab WHERE LendID="_s + QString::number(loan)), 1);
  EXPECT_EQ(Scalar(u"SELECT \"Return\" FROM LendsTab"_s), 46281);

  // Returned on Friday 18 September: Wednesday and Thursday are overdue.
  FixedClock later{OleDate(2026, 9, 18, 9, 0)};
  ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));
  EXPECT_EQ(AccountRaw(), 20000 - 7000 - 6000);
  EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab"_s), 6000);
}

TEST_F(LendingServiceTest, AnEarlierDueDateChargesNothingAndCountsNoExtension) {
  AddLoan(m_copy, m_user, OleDate(2026, 9, 9));
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;

  ASSERT_TRUE(service.Extend(m_copy, OleDate(2026, 9, 8), LendingService::FeeBooking::ToAccount));

  EXPECT_EQ(AccountRaw(), 20000);
  EXPECT_EQ(Scalar(u"SELECT Extensions FROM LendsTab"_s), 0);
  EXPECT_EQ(Scalar(u"SELECT \"Return\" FROM LendsTab"_s), 46273);
}

TEST_F(LendingServiceTest, PaymentsChangeTheAccountAndAnUnwrittenAccountCountsAsZero) {
  ServiceOnTables tables(m_db);
  LendingService& service = tables.service;
  ASSERT_TRUE(service.Pay(m_user, Currency(2, 2500)));
  EXPECT_EQ(AccountRaw(), 42500);
  ASSERT_TRUE(service.Pay(m_user, Currency(-1, 0)));
  EXPECT_EQ(AccountRaw(), 32500);

  m_db.Execute(u"UPDATE UsersTab SET Account=NULL"_s);
  AddLoan(m_copy, m_user, OleDate(2026, 9, 11));
  ASSERT_TRUE(service.TakeBack(m_copy, LendingService::FeeBooking::ToAccount));
  EXPECT_EQ(AccountRaw(), -5000);
}

// Another desk acted on the copy after this desk looked at it: the action writes nothing and says
// what the other desk did.
TEST_F(LendingServiceTest, AnotherDeskThatWasFasterIsNamedAndNothingIsWritten) {
  const QString lentElsewhere =
      u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz ausgeliehen worden. "
      u"Die Ausleihe wurde nicht ausgeführt."_s;
  const QString takenBack =
      u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen "
      u"worden. Die Aktion wurde nicht ausgeführt."_s;
  const QString lentAnew =
      u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen und "
      u"neu ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s;
  enum class Other { Lent, TookBack, LentAnew };
  struct Case {
    const char* name;
    Other other;
    std::function<bool(LendingService&, int32_t copy, int32_t user, int32_t shown)> action;
    QString message;
  };
  const auto extend = [](LendingService& s, int32_t copy, int32_t, int32_t shown) {
    return s.Extend(copy, OleDate(2026, 9, 28), LendingService::FeeBooking::ToAccount, shown);
  };
  const auto takeBack = [](LendingService& s, int32_t copy, int32_t, int32_t shown) {
    return s.TakeBack(copy, LendingService::FeeBooking::ToAccount, shown);
  };
  const Case cases[] = {
      {"lend a copy lent meanwhile", Other::Lent,
       [](LendingService& s, int32_t copy, int32_t user, int32_t) {
         return s.Lend(user, copy, OleDate(2026, 9, 28), -1);
       },
       lentElsewhere},
      {"extend a loan taken back", Other::TookBack, extend, takenBack},
      {"extend a loan taken back and lent anew", Other::LentAnew, extend, lentAnew},
      {"take back a loan taken back", Other::TookBack, takeBack, takenBack},
      {"take back a loan taken back and lent anew", Other::LentAnew, takeBack, lentAnew},
  };
  const int32_t otherUser = AddUser(4712, u"Schulz"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_db.Execute(u"DELETE FROM LendsTab"_s);
    // The loan this desk showed, or none.
    const int32_t shown = c.other == Other::Lent ? -1 : AddLoan(m_copy, m_user, kToday - 10.0);
    // What the other desk did after that.
    if (c.other != Other::Lent) m_db.Execute(u"DELETE FROM LendsTab"_s);
    if (c.other != Other::TookBack) AddLoan(m_copy, otherUser, kToday + 7.0);
    ServiceOnTables tables(m_db);
    const QString before = Tables();
    m_platform.clearRecords();
    m_platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(c.action(tables.service, m_copy, m_user, shown));
    EXPECT_EQ(Tables(), before);
    ASSERT_EQ(m_platform.messages().size(), 1U);
    EXPECT_EQ(m_platform.messages()[0].text, c.message);
  }
}

// Two desks, each with a connection of its own, act on one copy. Between a desk's look at the copy
// and its action the other desk acts, every time: the copy is never lent twice, and a desk never
// extends or takes back a loan it did not see.
TEST_F(LendingServiceTest, TwoDesksLendingOneCopyNeverLendItTwice) {
  const QString lentElsewhere =
      u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz ausgeliehen worden. "
      u"Die Ausleihe wurde nicht ausgeführt."_s;
  const QString lentAnew =
      u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen und "
      u"neu ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s;
  const OleDate due(2026, 9, 28);
  const auto booking = LendingService::FeeBooking::PenaltyOnly;
  Database firstDb;
  Database secondDb;
  firstDb.Open(m_db.Path(), false);
  secondDb.Open(m_db.Path(), false);
  ServiceOnTables first(firstDb);
  ServiceOnTables second(secondDb);
  const int32_t secondUser = AddUser(4712, u"Schulz"_s);
  // The loan a desk sees on the copy, -1 for none.
  const auto loanSeenBy = [this](ServiceOnTables& desk) {
    desk.lends.SelectAllLends();
    return desk.lends.FindInv(m_copy) ? desk.lends.GetLendID() : -1;
  };
  const auto refused = [this](const std::function<bool()>& action, const QString& message) {
    m_platform.clearRecords();
    m_platform.queueMessageAnswer(IDOK);
    EXPECT_FALSE(action());
    ASSERT_EQ(m_platform.messages().size(), 1U);
    EXPECT_EQ(m_platform.messages()[0].text, message);
  };
  const auto loans = [this] { return Scalar(u"SELECT Count(*) FROM LendsTab"_s); };

  for (const bool firstLooks : {true, false}) {
    SCOPED_TRACE(firstLooks ? "the first desk looks" : "the second desk looks");
    ServiceOnTables& desk = firstLooks ? first : second;
    ServiceOnTables& other = firstLooks ? second : first;
    const int32_t user = firstLooks ? m_user : secondUser;
    const int32_t otherUser = firstLooks ? secondUser : m_user;

    // The desk finds the copy free; the other lends it before the desk does.
    ASSERT_EQ(loanSeenBy(desk), -1);
    ASSERT_TRUE(other.service.Lend(otherUser, m_copy, due, -1));
    refused([&] { return desk.service.Lend(user, m_copy, due, -1); }, lentElsewhere);
    EXPECT_EQ(loans(), 1);

    // The desk shows that loan; the other takes it back and lends the copy anew before the desk
    // extends it or takes it back.
    const int32_t shown = loanSeenBy(desk);
    ASSERT_GE(shown, 0);
    ASSERT_TRUE(other.service.TakeBack(m_copy, booking, shown));
    ASSERT_TRUE(other.service.Lend(otherUser, m_copy, due, -1));
    refused([&] { return desk.service.Extend(m_copy, due + 7.0, booking, shown); }, lentAnew);
    refused([&] { return desk.service.TakeBack(m_copy, booking, shown); }, lentAnew);
    EXPECT_EQ(loans(), 1);
    // Not extended either.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE \"Return\"="_s +
                     QString::number(due.value(), 'f', 0)),
              1);
    ASSERT_TRUE(other.service.TakeBack(m_copy, booking, loanSeenBy(other)));
  }
  EXPECT_EQ(loans(), 0);
  // Each desk's loans, and only they, were taken back.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ReturnsTab"_s), 4);
}

// The other desk lends the copy at the last moment before this desk's lend begins its write, after
// any look this desk took at the copy before: the check that the copy is still free stands inside
// the write, so it sees that loan, and the copy is lent once.
TEST_F(LendingServiceTest, ALoanMadeJustBeforeTheLendBeginsItsWriteIsSeen) {
  Database deskDb;
  Database otherDb;
  deskDb.Open(m_db.Path(), false);
  otherDb.Open(m_db.Path(), false);
  ServiceOnTables desk(deskDb);
  ServiceOnTables other(otherDb);
  const int32_t otherUser = AddUser(4712, u"Schulz"_s);
  const OleDate due(2026, 9, 28);
  // A lend of this desk alone: the last transaction it begins is its write.
  const int begun =
      TransactionsBegun(deskDb, [&] { ASSERT_TRUE(desk.service.Lend(m_user, m_copy, due, -1)); });
  ASSERT_GE(begun, 1);
  m_db.Execute(u"DELETE FROM LendsTab"_s);
  m_db.Execute(u"UPDATE InvsTab SET LendTimes=NULL, LendSince=NULL"_s);
  int seen = 0;
  StatementStartHook lastMoment(deskDb, [&](const QString& sql) {
    if (sql.startsWith(u"BEGIN"_s) && ++seen == begun) {
      EXPECT_TRUE(other.service.Lend(otherUser, m_copy, due, -1));
    }
  });
  m_platform.queueMessageAnswer(IDOK);

  EXPECT_FALSE(desk.service.Lend(m_user, m_copy, due, -1));

  EXPECT_EQ(seen, begun);
  ASSERT_EQ(m_platform.messages().size(), 1U);
  EXPECT_EQ(m_platform.messages()[0].text,
            u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz ausgeliehen "
            u"worden. Die Ausleihe wurde nicht ausgeführt."_s);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 1);
  EXPECT_EQ(Scalar(u"SELECT UserID FROM LendsTab"_s), otherUser);
  // The copy's counters count the one loan.
  EXPECT_EQ(Scalar(u"SELECT LendTimes FROM InvsTab WHERE InvID="_s + QString::number(m_copy)), 1);
}

// The same with each desk a process of its own, lending and taking back in a loop of many rounds
// whose timing decides where the other desk acts.
TEST_F(LendingServiceTest, TwoDesksLendingOneCopyNeverLendItTwiceStress) {
  constexpr int kRounds = 400;
  // Every second loan of one copy is written down the moment it is made.
  m_db.Execute(u"CREATE TABLE DoubleLoans (InvID INTEGER)"_s);
  m_db.Execute(u"CREATE TRIGGER NoteDoubleLoan AFTER INSERT ON LendsTab WHEN (SELECT Count(*) "
               u"FROM LendsTab WHERE InvID=NEW.InvID) > 1 BEGIN INSERT INTO DoubleLoans "
               u"VALUES (NEW.InvID); END"_s);
  const int32_t otherUser = AddUser(4712, u"Schulz"_s);
  const QString path = m_db.Path();
  // No connection is open while the process forks: the engine's state is not shared.
  m_db.Close();
  AnsweringPlatform platform;
  const pid_t other = fork();
  if (other == 0) {
    int status = 1;
    try {
      Database db;
      db.Open(path, false);
      LendInALoop(db, m_copy, otherUser, kRounds);
      status = 0;
    } catch (...) {
      // The parent sees the exit status.
    }
    _exit(status);
  }
  ASSERT_GT(other, 0);
  int loans = 0;
  {
    Database db;
    db.Open(path, false);
    loans = LendInALoop(db, m_copy, m_user, kRounds);
  }
  int status = -1;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  m_db.Open(path, false);

  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM DoubleLoans"_s), 0);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);
  EXPECT_GT(loans, 0);
  // The loans made are the loans taken back.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ReturnsTab WHERE UserID="_s + QString::number(m_user)),
            loans);
  // Each message names what the other desk did.
  for (const QString& text : platform.texts)
    EXPECT_TRUE(text == u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz "
                        u"ausgeliehen worden. Die Ausleihe wurde nicht ausgeführt."_s ||
                text.startsWith(u"Dieser Eintrag wurde inzwischen an einem anderen Arbeitsplatz "
                                u"gelöscht."_s))
        << text.toStdString();
}

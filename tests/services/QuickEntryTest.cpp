#include "services/QuickEntry.h"

#include "common/Clock.h"
#include "data/engine/BusyWait.h"
#include "support/FakePlatform.h"
#include "support/FakeWaitClock.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class QuickEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{500}));
    book = db.AddTitle(u"Emil und die Detektive"_s);
  }
  int64_t CopyValue(int32_t invId, const QString& column) {
    return db.Scalar(u"SELECT "_s + column + u" FROM InvsTab WHERE InvID="_s +
                     QString::number(invId));
  }

  FakePlatform platform;
  ProgramDatabase db;
  int32_t book = -1;
};

TEST_F(QuickEntryTest, CataloguesAnInStockCopyAtTheQuickEntryLocation) {
  const OleDate now(2024, 5, 15, 10, 42, 7);
  const FixedClock clock(now);
  const int32_t invId = QuickEntry(book, u"-000777"_s).invId;
  ASSERT_GT(invId, 0);
  EXPECT_EQ(CopyValue(invId, u"BookID"_s), book);
  EXPECT_EQ(CopyValue(invId, u"InvYear"_s), 2024);
  EXPECT_EQ(CopyValue(invId, u"InvNumber"_s), 500);
  EXPECT_EQ(db.Text(u"SELECT MCode FROM InvsTab WHERE InvID="_s + QString::number(invId)),
            u"-000777"_s);
  EXPECT_EQ(CopyValue(invId, u"Status"_s), 1);
  EXPECT_EQ(CopyValue(invId, u"Lendable"_s), 1);
  EXPECT_EQ(CopyValue(invId, u"LendTimes"_s), 0);
  EXPECT_EQ(CopyValue(invId, u"LendSince"_s), 0);
  EXPECT_EQ(CopyValue(invId, u"Tax IS NULL AND Price IS NULL AND Acquisition IS NULL"_s), 1);
  // Catalogued now, with the time of day.
  Statement catalogued(db.db(),
                       u"SELECT Catalogized FROM InvsTab WHERE InvID="_s + QString::number(invId));
  ASSERT_TRUE(catalogued.Step());
  EXPECT_DOUBLE_EQ(catalogued.ColumnDouble(0), now.value());
  EXPECT_EQ(db.Text(u"SELECT Name FROM LocationsTab WHERE LocationID="_s +
                    QString::number(CopyValue(invId, u"LocationID"_s))),
            u"Schnellerfassung"_s);
  EXPECT_EQ(db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 501);

  // The next copy goes to the same location with the next number.
  const int32_t next = QuickEntry(book, u"-000778"_s).invId;
  EXPECT_EQ(CopyValue(next, u"InvNumber"_s), 501);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM LocationsTab WHERE Name='Schnellerfassung'"_s), 1);
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(QuickEntryTest, TheNewLocationHangsBelowTheTreeRoot) {
  // A tree whose root is not the location with id 1.
  const int32_t root = db.Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Haus')"_s, {});
  db.Insert(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (?, ?)"_s,
            {DbValue(root), DbValue(root)});
  db.db().Execute(u"UPDATE LocTreeTab SET FatherID=? WHERE LocationID=1"_s, {DbValue(root)});

  const int32_t invId = QuickEntry(book, u"-000777"_s).invId;
  const int64_t location = CopyValue(invId, u"LocationID"_s);
  EXPECT_EQ(
      db.Scalar(u"SELECT FatherID FROM LocTreeTab WHERE LocationID="_s + QString::number(location)),
      root);
}

TEST_F(QuickEntryTest, TakesTheNumberFromTheStoredSettingsRow) {
  // Another workstation has handed out numbers since the record was read.
  db.db().Execute(u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=900"_s);
  const int32_t invId = QuickEntry(book, u"-000777"_s).invId;
  EXPECT_EQ(CopyValue(invId, u"InvNumber"_s), 900);
  EXPECT_EQ(db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 901);
}

TEST_F(QuickEntryTest, ReportsFailureWhenNoCopyWasStored) {
  // A title that does not exist: the copy is refused by the database, and the number taken for
  // it goes back with the rollback.
  platform.queueMessageAnswer(IDOK);
  const QuickEntryResult refused = QuickEntry(book + 100, u"-000777"_s);
  EXPECT_EQ(refused.invId, -1);
  EXPECT_EQ(refused.failure, QuickEntryFailure::Write);
  EXPECT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
  EXPECT_EQ(db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 500);

  // A counter that hands out no number: nothing is stored and nothing shown; the caller learns
  // what is wrong with the counter.
  const struct {
    int32_t stored;
    QuickEntryFailure failure;
  } counters[] = {{-1, QuickEntryFailure::NoInventoryNumber},
                  {std::numeric_limits<int32_t>::max(), QuickEntryFailure::InventoryNumbersUsedUp}};
  for (const auto& c : counters) {
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(c.stored));
    const QuickEntryResult result = QuickEntry(book, u"-000778"_s);
    EXPECT_EQ(result.invId, -1) << c.stored;
    EXPECT_EQ(result.failure, c.failure) << c.stored;
    EXPECT_FALSE(QuickEntryFailureText(result.failure).isEmpty()) << c.stored;
  }
  EXPECT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
}

// The copy's own write succeeds, but its transaction is rolled back after it: the number of a copy
// that is not stored must not come back.
TEST_F(QuickEntryTest, ACopyRolledBackAfterItsWriteIsNotStored) {
  // Another workstation reads the file while the copy is written, so the commit cannot get the
  // file to itself; its wait runs on a clock of the test's own.
  FakeWaitClock clock;
  BusyWait::SetClock(&clock);
  Database other;
  other.Open(db.dir().filePath(u"library.db"_s), false);
  std::unique_ptr<Statement> reading;

  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> restore;
  };
  const Case cases[] = {
      {"an error held in the transaction: the new location's tree entry is refused",
       [&] {
         db.db().Execute(u"CREATE TRIGGER NoTreeEntries BEFORE INSERT ON LocTreeTab "
                         u"BEGIN SELECT RAISE(ABORT, 'Baum gesperrt'); END"_s);
       },
       [&] { db.db().Execute(u"DROP TRIGGER NoTreeEntries"_s); }},
      {"a commit that fails",
       [&] {
         reading = std::make_unique<Statement>(other, u"SELECT * FROM BooksTab"_s);
         ASSERT_TRUE(reading->Step());
       },
       [&] { reading.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.queueMessageAnswer(IDOK);
    const size_t shown = platform.messages().size();
    c.arrange();
    const QuickEntryResult result = QuickEntry(book, u"-000777"_s);
    c.restore();
    EXPECT_EQ(result.invId, -1);
    EXPECT_EQ(result.failure, QuickEntryFailure::Write);
    EXPECT_EQ(platform.messages().size(), shown + 1) << "the engine's error";
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM LocationsTab WHERE Name='Schnellerfassung'"_s), 0);
    EXPECT_EQ(db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 500);
  }
  BusyWait::SetClock(nullptr);

  // The number taken for it was handed back: the next copy gets it.
  const int32_t invId = QuickEntry(book, u"-000777"_s).invId;
  ASSERT_GT(invId, 0);
  EXPECT_EQ(CopyValue(invId, u"InvNumber"_s), 500);
}

} // namespace

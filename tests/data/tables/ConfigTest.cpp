/*
 * Checks Config, which holds the one ConfigTab row. Edit, Update and CancelUpdate on the Config
 * apply or undo the global FieldInUse switches, while writes made straight on the ConfigRecords
 * leave them alone. TakeNumbers, ReadCounter and RaiseCounter work on the stored counters rather
 * than the cached members. Because of that, two Database objects on the same file, standing for
 * two workstations, never get the same numbers, and a settings save does not reset a counter the
 * other one advanced. The database is a file in a temporary directory so that a second connection
 * can open it by its path.
 */
#include "data/tables/Config.h"

#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/StatementStartHook.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(m_dir.filePath(u"library.db"_s));
    CreateSchema(m_db);
  }
  // FieldInUse is global and Config changes it, so it is reset after each test and the next test
  // starts with every entry in use.
  void TearDown() override { ResetFieldInUse(); }

  // Reads one column of the single ConfigTab row as a 64-bit integer; the EXPECT_TRUE flags an
  // empty table.
  int64_t Stored(const QString& column) {
    Statement read(m_db, u"SELECT "_s + column + u" FROM ConfigTab"_s);
    EXPECT_TRUE(read.Step());
    return read.ColumnInt64(0);
  }

  FakePlatform m_platform;
  TempDir m_dir;
  Database m_db;
};

TEST_F(ConfigTest, UpdateAppliesTheFieldSwitches) {
  Config config(&m_db);
  ConfigRecords* set = config.GetSet();
  EXPECT_TRUE(FieldInUse[2]);

  config.Edit();
  set->m_Book_Series = false;
  set->m_User_Sex = false;
  // Only Config::Update applies the switches: turning Book_Series and User_Sex off drops the
  // entries checked below, and the stored column reads 0.
  config.Update();
  EXPECT_FALSE(FieldInUse[2]);
  EXPECT_FALSE(FieldInUse[73]);
  EXPECT_FALSE(FieldInUse[121]);
  EXPECT_FALSE(Stored(u"Book_Series"_s));

  config.Edit();
  set->m_Book_Series = true;
  // Switching Book_Series back on restores its own entry only; User_Sex stays off, so its entry
  // stays dropped.
  config.Update();
  EXPECT_TRUE(FieldInUse[2]);
  EXPECT_FALSE(FieldInUse[121]);
}

TEST_F(ConfigTest, EveryFieldSwitchOffLeavesOnlyTheUnswitchedEntriesInUse) {
  QStringList sets;
  // Collects every yes/no column whose name starts with User_, Book_ or Inv_ as a "name=0"
  // assignment, so that one UPDATE turns every field switch off.
  for (const ColumnDef& column : FindSchemaTable(u"ConfigTab"_s)->columns) {
    const bool fieldSwitch = column.name.startsWith(u"User_"_s) ||
                             column.name.startsWith(u"Book_"_s) ||
                             column.name.startsWith(u"Inv_"_s);
    if (fieldSwitch && column.type == ColumnType::YesNo) sets << column.name + u"=0"_s;
  }
  // The schema has 48 such switches; the assertion stops the test if that list changes.
  ASSERT_EQ(sets.size(), 48);
  m_db.Execute(u"UPDATE ConfigTab SET "_s + sets.join(u", "_s));

  // Constructing a Config reads the row and sets FieldInUse from it, without any Edit or Update.
  const Config config(&m_db);
  int off = 0;
  for (bool inUse : FieldInUse)
    off += inUse ? 0 : 1;
  EXPECT_EQ(off, 49); // 48 switches, User_Sex with two entries
  // These entries have no switch and so stay in use; the loop below names entries that must be
  // off.
  EXPECT_TRUE(FieldInUse[57]);
  EXPECT_TRUE(FieldInUse[3]);
  EXPECT_TRUE(FieldInUse[21]);
  for (int field : {1, 17, 20, 35, 46, 53, 54, 56, 73, 79, 80, 121})
    EXPECT_FALSE(FieldInUse[field]) << field;
}

TEST_F(ConfigTest, CancelUpdateRestoresTheMembersAndTheFlags) {
  Config config(&m_db);
  ConfigRecords* set = config.GetSet();
  config.Edit();
  set->m_Lend_StdDays = 99;
  set->m_Misc_BBaseSearchFields = u"3,6,"_s;
  set->m_Book_Series = false;
  // CancelUpdate puts back the values read before Edit: the 14 days, an empty search-field list
  // and Book_Series on. Nothing is stored, and FieldInUse keeps its entry.
  config.CancelUpdate();

  EXPECT_EQ(set->m_Lend_StdDays, 14);
  EXPECT_TRUE(set->m_Misc_BBaseSearchFields.isEmpty());
  EXPECT_TRUE(set->m_Book_Series);
  EXPECT_TRUE(FieldInUse[2]);
  EXPECT_EQ(Stored(u"Lend_StdDays"_s), 14);
}

TEST_F(ConfigTest, WritingStraightOnTheRecordLeavesTheFlags) {
  Config config(&m_db);
  ConfigRecords* set = config.GetSet();
  // Edit and Update called on the ConfigRecords itself store the column but skip Config's switch
  // handling, so the entry checked below stays set.
  set->Edit();
  set->m_Book_Series = false;
  set->Update();
  EXPECT_TRUE(FieldInUse[2]);
  EXPECT_FALSE(Stored(u"Book_Series"_s));
}

TEST_F(ConfigTest, AFailedUpdateReachesTheCallerAndDropsTheEdit) {
  Config config(&m_db);
  ConfigRecords* set = config.GetSet();
  const QString buttons = set->m_Misc_Execute;
  config.Edit();
  set->m_Misc_Execute = u""_s; // the column refuses an empty text
  set->m_Book_Series = false;
  // The engine's refusal comes out as a DbException. Config is expected to restore the edited
  // members, keep the flags, end the edit mode and show no message, which leaves the reporting to
  // the caller.
  EXPECT_THROW(config.Update(), DbException);
  EXPECT_EQ(set->m_Misc_Execute, buttons);
  EXPECT_TRUE(FieldInUse[2]);
  EXPECT_EQ(set->GetEditMode(), RecordSet::EditMode::None);
  EXPECT_TRUE(m_platform.messages().empty()); // Config shows nothing itself
}

TEST_F(ConfigTest, TwoWorkstationsNeverGetTheSameNumbers) {
  // A second Database on the same file plays another workstation, with its own Config and its own
  // cached row.
  Database other;
  other.Open(m_db.Path());
  Config first(&m_db);
  Config second(&other);

  // Traced through: the first workstation takes 1 and leaves 2; the second takes 2, 3 and 4 and
  // leaves 5; the first then reads 5 from the table rather than its cached 2, takes it and leaves
  // 6.
  EXPECT_EQ(first.TakeNumbers(ConfigCounter::NextUserCode, 1), 1);
  EXPECT_EQ(second.TakeNumbers(ConfigCounter::NextUserCode, 3), 2);
  EXPECT_EQ(first.TakeNumbers(ConfigCounter::NextUserCode, 1), 5);
  EXPECT_EQ(first.GetSet()->m_Misc_NextUserCode, 6);
  EXPECT_EQ(second.GetSet()->m_Misc_NextUserCode, 5); // not re-read until it writes
  EXPECT_EQ(Stored(u"Misc_NextUserCode"_s), 6);

  // Each counter runs on its own: ten MCodes taken from 1 leave 11 for the first workstation.
  EXPECT_EQ(second.TakeNumbers(ConfigCounter::NextMCode, 10), 1);
  EXPECT_EQ(first.TakeNumbers(ConfigCounter::NextMCode, 1), 11);
}

// The other workstation takes numbers at the last moment before this one's take begins its write,
// after anything it read before: the counter is read inside the write, so the numbers are not
// handed out twice.
TEST_F(ConfigTest, NumbersTakenJustBeforeTheWriteBeginsAreNotHandedOutAgain) {
  Database other;
  other.Open(m_db.Path());
  Config first(&m_db);
  Config second(&other);
  // A take of this workstation alone: the last transaction it begins is its write.
  const int begun = TransactionsBegun(
      m_db, [&] { ASSERT_EQ(first.TakeNumbers(ConfigCounter::NextUserCode, 2), 1); });
  ASSERT_GE(begun, 1);
  // Puts the counter back to 1 after the measuring take left it at 3.
  m_db.Execute(u"UPDATE ConfigTab SET Misc_NextUserCode=1"_s);
  int seen = 0;
  // Counts the statements starting with BEGIN on this connection. At the begun-th one, the other
  // workstation takes 1, 2 and 3 and leaves 4, before this take's write starts.
  StatementStartHook lastMoment(m_db, [&](const QString& sql) {
    if (sql.startsWith(u"BEGIN"_s) && ++seen == begun) {
      EXPECT_EQ(second.TakeNumbers(ConfigCounter::NextUserCode, 3), 1);
    }
  });

  // The counter is read inside the write, so this take sees 4, hands out 4 and 5, and stores 6.
  EXPECT_EQ(first.TakeNumbers(ConfigCounter::NextUserCode, 2), 4);

  EXPECT_EQ(seen, begun);
  EXPECT_EQ(Stored(u"Misc_NextUserCode"_s), 6);
}

TEST_F(ConfigTest, SavingTheSettingsKeepsACounterAnotherWorkstationAdvanced) {
  Database other;
  other.Open(m_db.Path());
  Config settings(&m_db);
  Config desk(&other);
  ConfigRecords* set = settings.GetSet();

  // Edit reads both counters as 1, and meanwhile the desk takes user codes 1 to 4 and MCodes 1 and
  // 2. The Update then stores 5 and 3 rather than the 1s it read, and reads the row back into the
  // members.
  settings.Edit(); // the settings dialog opens ...
  EXPECT_EQ(desk.TakeNumbers(ConfigCounter::NextUserCode, 4), 1);
  EXPECT_EQ(desk.TakeNumbers(ConfigCounter::NextMCode, 2), 1);
  set->m_Lend_StdDays = 21; // ... and is saved with the numbers it read at the start
  settings.Update();

  EXPECT_EQ(Stored(u"Misc_NextUserCode"_s), 5);
  EXPECT_EQ(Stored(u"Misc_NextMCode"_s), 3);
  EXPECT_EQ(Stored(u"Lend_StdDays"_s), 21);
  EXPECT_EQ(set->m_Misc_NextUserCode, 5); // the save read the row back
}

TEST_F(ConfigTest, NoInventoryNumbersBeforeTheFirstIsFixed) {
  Config config(&m_db);
  ConfigRecords* set = config.GetSet();
  // A negative next inventory number means no first number is fixed yet, so TakeNumbers answers -1
  // and leaves the column untouched.
  ASSERT_LT(set->m_Misc_NextAutoInvNumber, 0);
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextAutoInvNumber, 1), -1);
  EXPECT_EQ(Stored(u"Misc_NextAutoInvNumber"_s), -1);

  config.Edit();
  set->m_Misc_FirstAutoInvNumber = 1000;
  set->m_Misc_NextAutoInvNumber = 1000;
  config.Update();
  // With 1000 fixed, two numbers give 1000 and 1001, the next take gives 1002, and the cached
  // member moves on to 1003.
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextAutoInvNumber, 2), 1000);
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextAutoInvNumber, 1), 1002);
  EXPECT_EQ(set->m_Misc_NextAutoInvNumber, 1003);
}

TEST_F(ConfigTest, TakeNumbersRefusesWhatItCannotHandOut) {
  Config config(&m_db);
  // A count of zero or below hands out nothing.
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextMCode, 0), -1);
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextMCode, -5), -1);

  // The last number of each counter: the counter beyond it stays a 32-bit number, and a user code
  // stays one that a card carries (its number, the code and the card digit, in 32 bits).
  const struct {
    ConfigCounter counter;
    QString column;
    int32_t last;
  } ends[] = {{ConfigCounter::NextMCode, u"Misc_NextMCode"_s, 2147483646},
              {ConfigCounter::NextAutoInvNumber, u"Misc_NextAutoInvNumber"_s, 2147483646},
              {ConfigCounter::NextUserCode, u"Misc_NextUserCode"_s, 214748363}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.column.toStdString());
    // Writes the last number straight into the column. Two numbers from there would pass the end
    // and are refused, one is handed out, and after that the counter sits one past the last number
    // and refuses even one.
    m_db.Execute(u"UPDATE ConfigTab SET "_s + end.column + u'=' + QString::number(end.last));
    EXPECT_EQ(config.TakeNumbers(end.counter, 2), -1);
    EXPECT_EQ(config.TakeNumbers(end.counter, 1), end.last);
    EXPECT_EQ(config.TakeNumbers(end.counter, 1), -1);
    EXPECT_EQ(Stored(end.column), int64_t{end.last} + 1);
  }

  config.Edit();
  // While the row is being edited, a take throws DbException, and CancelUpdate then ends the edit.
  EXPECT_THROW(config.TakeNumbers(ConfigCounter::NextMCode, 1), DbException);
  config.CancelUpdate();
}

TEST_F(ConfigTest, TakeNumbersJoinsTheOpenTransaction) {
  Config config(&m_db);
  {
    // Takes made inside a caller's Transaction join it: both numbers vanish with the rollback, the
    // column is back at 1, and the next take hands out 1 again.
    Transaction transaction(m_db);
    EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextUserCode, 1), 1);
    EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextUserCode, 1), 2);
    transaction.Rollback();
  }
  EXPECT_EQ(Stored(u"Misc_NextUserCode"_s), 1);
  EXPECT_EQ(config.TakeNumbers(ConfigCounter::NextUserCode, 1), 1);
}

TEST_F(ConfigTest, ReadCounterSeesWhatAnotherWorkstationStored) {
  Database other;
  other.Open(m_db.Path());
  Config desk(&m_db);
  Config elsewhere(&other);
  m_db.Execute(u"UPDATE ConfigTab SET Misc_NextMCode=500"_s);
  // The other workstation takes 500 to 529 and leaves 530.
  EXPECT_EQ(elsewhere.TakeNumbers(ConfigCounter::NextMCode, 30), 500);

  // ReadCounter reads the stored value and updates the cached member too; a NULL column reads as
  // -1.
  EXPECT_EQ(desk.ReadCounter(ConfigCounter::NextMCode), 530);
  EXPECT_EQ(desk.GetSet()->m_Misc_NextMCode, 530);
  m_db.Execute(u"UPDATE ConfigTab SET Misc_NextUserCode=NULL"_s);
  EXPECT_EQ(desk.ReadCounter(ConfigCounter::NextUserCode), -1);

  // During an edit, both ReadCounter and RaiseCounter throw DbException.
  desk.Edit();
  EXPECT_THROW(desk.ReadCounter(ConfigCounter::NextMCode), DbException);
  EXPECT_THROW(desk.RaiseCounter(ConfigCounter::NextMCode, 600), DbException);
  desk.CancelUpdate();
}

TEST_F(ConfigTest, RaiseCounterNeverLowersTheStoredValue) {
  struct Case {
    int32_t stored;
    int32_t raiseTo;
    int32_t expected;
  };
  // Each case gives the stored value, the target and the expected result: the larger of the two
  // wins, and a stored -1 is raised to 3.
  const Case cases[] = {{500, 524, 524}, {530, 524, 530}, {524, 524, 524}, {-1, 3, 3}};
  Database other;
  other.Open(m_db.Path());
  Config desk(&m_db);
  Config elsewhere(&other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The stored value is written through the other connection, so RaiseCounter has to read it
    // from the table rather than from the desk's cached row.
    other.Execute(u"UPDATE ConfigTab SET Misc_NextMCode="_s + QString::number(c.stored));
    EXPECT_EQ(desk.RaiseCounter(ConfigCounter::NextMCode, c.raiseTo), c.expected);
    EXPECT_EQ(desk.GetSet()->m_Misc_NextMCode, c.expected);
    EXPECT_EQ(Stored(u"Misc_NextMCode"_s), c.expected);
  }
  // A later save of the settings keeps the raised counter.
  desk.Edit();
  desk.GetSet()->m_Lend_StdDays = 21;
  desk.Update();
  EXPECT_EQ(Stored(u"Misc_NextMCode"_s), 3);
}

} // namespace

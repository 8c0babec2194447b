/*
 * Checks Info, the single InfoTab row, in its two forms. The constructor's second argument picks
 * the form: the full form works on a freshly created schema, and the version-only form opens a
 * table that holds just the Version column. Edit and Update, on the Info or straight on the
 * InfoRecords, store the members.
 */
#include "data/tables/Info.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InfoTest : public ::testing::Test {
protected:
  // Each test creates its own InfoTab, either through the full schema or by hand as an older
  // table.
  void SetUp() override { m_db.Open(u":memory:"_s); }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(InfoTest, ANewDatabaseIsMarkedAsNeverUsed) {
  CreateSchema(m_db);
  Info info(&m_db, false);
  InfoRecords* set = info.GetSet();
  EXPECT_EQ(set->m_Version, kStructureVersion);
  EXPECT_TRUE(set->IsNeverUsed());
  // A fresh row carries the structure version, the never-used date and the default currency
  // symbol.
  EXPECT_EQ(set->m_Last_RemindersPrinted, InfoRecords::NeverUsedDate());
  EXPECT_EQ(set->m_Last_InvNumOptionSingle, 0);
  EXPECT_EQ(set->m_Misc_CurSymbol, u"€"_s);

  info.Edit();
  set->m_Last_Backup = OleDate(2024, 3, 5);
  set->m_Last_AuxInvCodeOptionMulti = 2;
  // After this update the row no longer counts as never used, and a second Info reads back the
  // stored date, the option and the version.
  info.Update();
  EXPECT_FALSE(set->IsNeverUsed());

  const Info reread(&m_db, false);
  EXPECT_EQ(reread.GetSet()->m_Last_Backup, OleDate(2024, 3, 5));
  EXPECT_EQ(reread.GetSet()->m_Last_AuxInvCodeOptionMulti, 2);
  EXPECT_EQ(reread.GetSet()->m_Version, kStructureVersion);
}

TEST_F(InfoTest, TheVersionOnlyFormOpensOnAnOldTable) {
  m_db.Execute(u"CREATE TABLE InfoTab (Version INTEGER)"_s);
  m_db.Execute(u"INSERT INTO InfoTab (Version) VALUES (9)"_s);

  const Info version(&m_db, true);
  EXPECT_TRUE(version.GetSet()->IsVersionOnly());
  EXPECT_EQ(version.GetSet()->m_Version, 9);
  // The full form needs columns the old table lacks, so it throws.
  EXPECT_THROW(Info(&m_db, false), DbException);
}

TEST_F(InfoTest, ATableWithoutVersionOpensInNeitherForm) {
  m_db.Execute(u"CREATE TABLE InfoTab (Per_Institution TEXT)"_s);
  m_db.Execute(u"INSERT INTO InfoTab (Per_Institution) VALUES ('Schule')"_s);
  // Without a Version column, neither form opens.
  EXPECT_THROW(Info(&m_db, true), DbException);
  EXPECT_THROW(Info(&m_db, false), DbException);
}

TEST_F(InfoTest, WritesStraightOnTheRecordAreStored) {
  CreateSchema(m_db);
  Info info(&m_db, false);
  InfoRecords* set = info.GetSet();
  set->Edit();
  // The member is 16-bit, so the sum, which is promoted to int, is narrowed back; from its initial
  // 0 the stored value becomes 1.
  set->m_Misc_StartsSinceCompacting = static_cast<int16_t>(set->m_Misc_StartsSinceCompacting + 1);
  set->Update();
  Statement read(m_db, u"SELECT Misc_StartsSinceCompacting FROM InfoTab"_s);
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnInt64(0), 1);
}

} // namespace

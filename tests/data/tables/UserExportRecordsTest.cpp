/*
 * Tests that UserExportRecords writes to a "Benutzer" table only the columns whose flags are set
 * in its choice array, in field order, and never the password. Each test builds the table with
 * CreateTable, opens the records on it, adds a row, sets members and calls Update. It then reads
 * the row back through a Statement.
 */
#include "data/tables/UserExportRecords.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The export fields in their order; the password (86) is not among them.
constexpr int kExportFields[] = {70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
                                 80, 81, 82, 83, 84, 85, 87, 98, 99};

class UserExportRecordsTest : public ::testing::Test {
protected:
  void SetUp() override { m_db.Open(u":memory:"_s); }

  // The table "Benutzer" with the columns of the chosen fields.
  void CreateTable(const std::array<uint8_t, kFieldCount>& choice) {
    // One double-quoted column for each set flag, named by FieldColumnNames and kept in field
    // order.
    QStringList columns;
    for (int field = 0; field < kFieldCount; ++field) {
      if (choice[static_cast<size_t>(field)])
        columns.append(u'"' + FieldColumnNames[field].toString() + u'"');
    }
    m_db.Execute(u"CREATE TABLE Benutzer ("_s + columns.join(u", "_s) + u')');
  }

  FakePlatform m_platform;
  Database m_db;
};

} // namespace

TEST_F(UserExportRecordsTest, BindsExactlyTheChosenColumnsInOrder) {
  std::array<uint8_t, kFieldCount> choice{};
  choice[98] = 1;
  choice[70] = 1;
  CreateTable(choice);
  // Flags 98 and 70 are set out of order, yet the columns still come in field order: 70 (surname)
  // first, then 98 (user code). m_Name's field is not chosen, so the table has no column for it
  // and its value is not written.
  UserExportRecords records(&m_db, choice);
  records.Open(u"SELECT * FROM Benutzer"_s);
  records.AddNew();
  records.m_Surname = u"Meier"_s;
  records.m_UserCode = u"+047112"_s;
  records.m_Name = u"nicht gewählt"_s;
  records.Update();

  Statement read(m_db, u"SELECT * FROM Benutzer"_s);
  ASSERT_TRUE(read.Step());
  ASSERT_EQ(read.ColumnCount(), 2);
  EXPECT_EQ(read.ColumnText(0), u"Meier"_s);
  EXPECT_EQ(read.ColumnText(1), u"+047112"_s);
}

TEST_F(UserExportRecordsTest, NoChoiceBindsThePassword) {
  std::array<uint8_t, kFieldCount> all{};
  all.fill(1);
  std::array<uint8_t, kFieldCount> exported{};
  for (const int field : kExportFields)
    exported[static_cast<size_t>(field)] = 1;
  // The export file has the 19 export columns; every flag set still binds only those.
  CreateTable(exported);
  // Every flag is set, yet the binding holds only the 19 export fields, with 86 left out.
  UserExportRecords records(&m_db, all);
  records.Open(u"SELECT * FROM Benutzer"_s);
  records.AddNew();
  records.m_Status = 2;
  records.m_Permission = true;
  records.m_Account = u"3.00"_s;
  records.m_UserBarcode = u"*+047112*"_s;
  records.Update();
  EXPECT_EQ(records.GetFieldCount(), 19);
  for (int i = 0; i < records.GetFieldCount(); ++i)
    EXPECT_NE(records.GetFieldName(i), u"Password"_s);
  Statement read(m_db, u"SELECT Status, Permission, \"Benutzer-Barcode\" FROM Benutzer"_s);
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.ColumnInt64(0), 2);
  // The true Permission reads back as 1.
  EXPECT_EQ(read.ColumnInt64(1), 1);
  EXPECT_EQ(read.ColumnText(2), u"*+047112*"_s);
}

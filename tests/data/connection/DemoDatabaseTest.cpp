#include "data/connection/BundledDatabases.h"

#include "common/OleDate.h"
#include "common/SettingsFile.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Qt::StringLiterals;

// Readable failure output.
namespace {

// The bundled files are installed by copying their bytes; the tests open such a copy.
class BundledDatabaseTest : public ::testing::Test {
protected:
  void Install(BundledKind kind) {
    const QByteArray bytes = BundledDatabase(kind);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(m_dir.writeFile(u"tavik.db"_s, bytes));
    m_db.Open(m_dir.filePath(u"tavik.db"_s), false);
  }

  int64_t Number(const QString& sql) {
    Statement statement(m_db, sql, Statement::Dialect::Native);
    EXPECT_TRUE(statement.Step()) << sql.toStdString();
    return statement.ColumnInt64(0);
  }
  int64_t Count(const QString& table) {
    return Number(u"SELECT COUNT(*) FROM "_s + QuoteIdentifier(table));
  }

  // Every row of the tree table reaches the one root (the row that is its own father) through its
  // fathers, and the root has id 1, as in every new database.
  void ExpectSoundTree(const QString& table, const QString& key) {
    const QString k = QuoteIdentifier(key);
    const QString t = QuoteIdentifier(table);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM "_s + t + u" WHERE "_s + k + u" = FatherID"_s), 1)
        << table.toStdString();
    EXPECT_EQ(Number(u"SELECT "_s + k + u" FROM "_s + t + u" WHERE "_s + k + u" = FatherID"_s), 1);
    const int64_t reached = Number(u"WITH RECURSIVE Reached(Id) AS (SELECT "_s + k + u" FROM "_s +
                                   t + u" WHERE "_s + k + u" = FatherID UNION SELECT "_s + t +
                                   u"."_s + k + u" FROM "_s + t + u" JOIN Reached ON "_s + t +
                                   u".FatherID = Reached.Id) SELECT COUNT(*) FROM Reached"_s);
    EXPECT_EQ(reached, Count(table)) << table.toStdString();
  }

  void ExpectIntact() {
    Statement integrity(m_db, u"PRAGMA integrity_check"_s, Statement::Dialect::Native);
    ASSERT_TRUE(integrity.Step());
    EXPECT_EQ(integrity.ColumnText(0), u"ok"_s);
    Statement foreignKeys(m_db, u"PRAGMA foreign_key_check"_s, Statement::Dialect::Native);
    EXPECT_FALSE(foreignKeys.Step()) << foreignKeys.ColumnText(0).toStdString();
  }

  TempDir m_dir;
  Database m_db;
};

TEST_F(BundledDatabaseTest, StartDatabaseHasTheStructureAndNoData) {
  Install(BundledKind::Start);
  EXPECT_EQ(Number(u"SELECT Version FROM InfoTab"_s), kStructureVersion);
  EXPECT_EQ(Count(u"ConfigTab"_s), 1);
  EXPECT_EQ(Count(u"InfoTab"_s), 1);
  for (const QString& table : {u"BooksTab"_s, u"InvsTab"_s, u"UsersTab"_s, u"GroupsTab"_s,
                               u"LendsTab"_s, u"ReturnsTab"_s, u"HolidaysTab"_s})
    EXPECT_EQ(Count(table), 0) << table.toStdString();
  ExpectSoundTree(u"KeyTreeTab"_s, u"KeywordID"_s);
  ExpectSoundTree(u"LocTreeTab"_s, u"LocationID"_s);
  // The standard medium kind of new titles exists.
  EXPECT_EQ(Number(u"SELECT COUNT(*) FROM MediaTab, ConfigTab WHERE MediumID = Misc_StdMediumID"_s),
            1);
  ExpectIntact();
}

TEST_F(BundledDatabaseTest, DemoDatabaseHoldsALibraryInUse) {
  Install(BundledKind::Demo);
  EXPECT_EQ(Number(u"SELECT Version FROM InfoTab"_s), kStructureVersion);
  EXPECT_EQ(Count(u"ConfigTab"_s), 1);
  EXPECT_GE(Count(u"BooksTab"_s), 300);
  EXPECT_GT(Count(u"InvsTab"_s), Count(u"BooksTab"_s));
  EXPECT_GE(Count(u"UsersTab"_s), 40);
  EXPECT_GT(Count(u"GroupUsersTab"_s), 0);
  EXPECT_GT(Count(u"ReturnsTab"_s), 0);
  EXPECT_GT(Count(u"HolidaysTab"_s), 0);
  EXPECT_GT(Count(u"KeyTreeTab"_s), 20);
  EXPECT_GT(Count(u"LocTreeTab"_s), 5);
  ExpectSoundTree(u"KeyTreeTab"_s, u"KeywordID"_s);
  ExpectSoundTree(u"LocTreeTab"_s, u"LocationID"_s);

  // On a school day in December some loans are overdue and others are not, single and group ones.
  const QString day = QString::number(OleDate(2026, 12, 15).value());
  const int64_t overdue = Number(u"SELECT COUNT(*) FROM LendsTab WHERE \"Return\" < "_s + day);
  EXPECT_GT(overdue, 0);
  EXPECT_LT(overdue, Count(u"LendsTab"_s));
  EXPECT_GT(Number(u"SELECT COUNT(*) FROM LendsTab WHERE GroupID IS NOT NULL"_s), 0);
  ExpectIntact();
}

TEST_F(BundledDatabaseTest, DemoDataFollowTheProgramsRules) {
  Install(BundledKind::Demo);
  // Media codes are "-" and six digits; the counters lie beyond every code and number in use.
  EXPECT_EQ(
      Number(
          u"SELECT COUNT(*) FROM InvsTab WHERE MCode NOT GLOB '-[0-9][0-9][0-9][0-9][0-9][0-9]'"_s),
      0);
  EXPECT_EQ(
      Number(u"SELECT COUNT(*) FROM ConfigTab WHERE "
             u"Misc_NextMCode <= (SELECT MAX(CAST(substr(MCode, 2) AS INTEGER)) FROM InvsTab) OR "
             u"Misc_NextAutoInvNumber <= (SELECT MAX(InvNumber) FROM InvsTab) OR "
             u"Misc_NextUserCode <= (SELECT MAX(UserCode) FROM UsersTab)"_s),
      0);
  // Nothing is lent that may not be: every loan is of a lendable copy in stock.
  EXPECT_EQ(Number(u"SELECT COUNT(*) FROM LendsTab JOIN InvsTab USING (InvID) "
                   u"WHERE Lendable = 0 OR Status <> 1"_s),
            0);
  EXPECT_EQ(Number(u"SELECT COUNT(*) FROM LendsTab WHERE \"Return\" < Lent"_s), 0);

  // The search columns hold the search form of their texts.
  Statement titles(m_db, u"SELECT Title, SearchTitle, Author, SearchAuthor FROM BooksTab"_s,
                   Statement::Dialect::Native);
  while (titles.Step()) {
    EXPECT_EQ(titles.ColumnText(1), NormalizeSearchText(titles.ColumnText(0), u"'\""_s, {}));
    EXPECT_EQ(titles.ColumnText(3), NormalizeSearchText(titles.ColumnText(2), u"'\""_s, {}));
  }
}

// The staff logins that resources/db/README.md gives: the user code, the role and the password
// stored with the default mask.
TEST_F(BundledDatabaseTest, DemoStaffLoginsAreTheDocumentedOnes) {
  Install(BundledKind::Demo);
  struct Login {
    int32_t userCode;
    const char* surname;
    int16_t status;
    uint32_t password;
  };
  const Login logins[] = {{1, "Berger", 4, 246810}, {2, "Wagner", 2, 135790}};
  for (const Login& login : logins) {
    Statement user(
        m_db, u"SELECT Surname, Status, CardExemplar, Password FROM UsersTab WHERE UserCode = ?"_s,
        Statement::Dialect::Native);
    user.Bind(1, DbValue(login.userCode));
    ASSERT_TRUE(user.Step());
    EXPECT_EQ(user.ColumnText(0), QString::fromUtf8(login.surname));
    EXPECT_EQ(user.ColumnInt64(1), login.status);
    EXPECT_EQ(user.ColumnInt64(2), 0);
    const uint32_t stored = static_cast<uint32_t>(user.ColumnInt64(3)) ^ kDefaultPasswordMask;
    EXPECT_EQ((stored >> 2) | (stored << 30), login.password) << login.surname;
  }
}

} // namespace

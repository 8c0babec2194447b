/*
 * Tests that CreateSchema builds a new database with the expected tables, column order, seed rows,
 * cascading and restricting references, unique required indexes, text length rules and
 * case-insensitive comparison. SetUp opens a new file in a per-test temporary directory and runs
 * CreateSchema once, so every test starts from the same freshly created schema. Number and Text
 * step a query once and read its first column. Run passes failures on as DbException, which the
 * tests expect for refused changes. AddLibrary inserts a small linked data set that the delete,
 * index and collation tests then change.
 */
#include "data/schema/Schema.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SchemaTest : public ::testing::Test {
protected:
  // The file lives in m_dir, so each test gets a new database; CreateSchema having run here is
  // what makes the second call in CreatingItAgainFailsAndChangesNothing a repeat.
  void SetUp() override {
    m_db.Open(m_dir.filePath(u"library.db"_s));
    CreateSchema(m_db);
  }

  // A query that yields no row is recorded as a failure with its SQL text, but the test goes on
  // and still reads column 0.
  int64_t Number(const QString& sql) {
    Statement statement(m_db, sql);
    EXPECT_TRUE(statement.Step()) << sql.toStdString();
    return statement.ColumnInt64(0);
  }
  QString Text(const QString& sql) {
    Statement statement(m_db, sql);
    EXPECT_TRUE(statement.Step()) << sql.toStdString();
    return statement.ColumnText(0);
  }
  void Run(const QString& sql) { m_db.Execute(sql); }

  // A title with two copies (one lent), a keyword link and an abstract; users 1 and 2.
  void AddLibrary() {
    // Location 2 and keyword 5 hang under root 1 of their trees; copy 100 is lent to user 1, and
    // copy 101 has a history row whose GroupID 40000 is above the signed 16-bit maximum of 32767.
    Run(u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch')"_s);
    Run(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (2, 'Regal A')"_s);
    Run(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (2, 1)"_s);
    Run(u"INSERT INTO BooksTab (BookID, MediumID, Title) VALUES (10, 1, 'Die Brücke')"_s);
    Run(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, LocationID) "
        u"VALUES (100, '-000100', 10, 1, 2), (101, '-000101', 10, 2, 2)"_s);
    Run(u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (1, 1, 'Müller'), (2, 2, 'Öztürk')"_s);
    Run(u"INSERT INTO LendsTab (InvID, UserID, Lent) VALUES (100, 1, 38000)"_s);
    Run(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (5, 'Brücken')"_s);
    Run(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (5, 1)"_s);
    Run(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (10, 5)"_s);
    Run(u"INSERT INTO AbstractsTab (BookID, UserID, Abstract) VALUES (10, 2, 'Spannend')"_s);
    Run(u"INSERT INTO ReturnsTab (InvID, UserID, GroupID) VALUES (101, 1, 40000)"_s);
  }

  // Declared first, so it is constructed before the directory and database and destroyed after
  // them.
  FakePlatform m_platform;
  TempDir m_dir;
  Database m_db;
};

TEST_F(SchemaTest, NewDatabaseHasEveryTableWithItsColumnsInBindingOrder) {
  // GLOB is case-sensitive, so only tables whose names end in exactly "Tab" are counted, leaving
  // out sqlite_sequence.
  EXPECT_EQ(Number(u"SELECT Count(*) FROM sqlite_master WHERE type='table' AND name GLOB '*Tab'"_s),
            27);
  // Name, declared type and primary key of a few tables, as the record classes bind them.
  const struct {
    QString table;
    QStringList columns;
  } tables[] = {
      {u"ReturnsTab"_s,
       {u"ReturnID INTEGER key"_s, u"InvID INTEGER"_s, u"UserID INTEGER"_s, u"Lent REAL"_s,
        u"Return REAL"_s, u"Extensions INTEGER"_s, u"GroupID INTEGER"_s, u"Returned REAL"_s,
        u"Penalty INTEGER"_s, u"UserName TEXT"_s, u"UserGender TEXT"_s, u"UserYOB INTEGER"_s,
        u"ClassName TEXT"_s, u"GroupName TEXT"_s}},
      {u"LendsTab"_s,
       {u"LendID INTEGER key"_s, u"InvID INTEGER"_s, u"UserID INTEGER"_s, u"Lent REAL"_s,
        u"Return REAL"_s, u"Extensions INTEGER"_s, u"GroupID INTEGER"_s}},
      {u"CardSetLayoutsTab"_s,
       {u"CardSetID INTEGER"_s, u"LayoutID INTEGER"_s, u"Amount INTEGER"_s}},
      {u"MediaTab"_s, {u"MediumID INTEGER key"_s, u"Name TEXT"_s}},
  };
  for (const auto& t : tables) {
    // table_info returns one row per column; field 1 is the name, 2 the declared type and 5 is
    // nonzero for primary key columns.
    Statement info(m_db, u"PRAGMA table_info("_s + t.table + u')', Statement::Dialect::Native);
    QStringList columns;
    // For ReturnsTab the first row yields "ReturnID INTEGER key", matching the first expected
    // entry.
    while (info.Step())
      columns << info.ColumnText(1) + u' ' + info.ColumnText(2) +
                     (info.ColumnInt64(5) ? u" key"_s : QString());
    EXPECT_EQ(columns, t.columns) << t.table.toStdString();
  }
  // AutoNumber keys never hand out a number twice.
  EXPECT_EQ(Number(u"SELECT instr(sql, 'AUTOINCREMENT') > 0 FROM sqlite_master "
                   u"WHERE name='ReturnsTab'"_s),
            1);
  // These counts come from the table definitions in code, not from the database file.
  EXPECT_EQ(FindSchemaTable(u"BooksTab"_s)->columns.size(), 28u);
  EXPECT_EQ(FindSchemaTable(u"InvsTab"_s)->columns.size(), 27u);
  EXPECT_EQ(FindSchemaTable(u"UsersTab"_s)->columns.size(), 21u);
  EXPECT_EQ(FindSchemaTable(u"ReturnsTab"_s)->columns.size(), 14u);
  // 108 bound settings and the unbound column of the version-10 step.
  EXPECT_EQ(FindSchemaTable(u"ConfigTab"_s)->columns.size(), 109u);
  EXPECT_EQ(FindSchemaTable(u"InfoTab"_s)->columns.size(), 19u);
  EXPECT_EQ(FindSchemaTable(u"ReturnsTab"_s)->ColumnNames().mid(9, 3),
            (QStringList{u"UserName"_s, u"UserGender"_s, u"UserYOB"_s}));
  EXPECT_EQ(FindSchemaTable(u"NoSuchTab"_s), nullptr);
}

TEST_F(SchemaTest, NewDatabaseHoldsTheOneRowTablesAndTheTreeRoots) {
  EXPECT_EQ(Number(u"SELECT Count(*) FROM ConfigTab"_s), 1);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM InfoTab"_s), 1);
  EXPECT_EQ(Number(u"SELECT Version FROM InfoTab"_s), 15);
  EXPECT_EQ(Text(u"SELECT Misc_CurSymbol FROM InfoTab"_s), u"€"_s);
  // The default text must contain exactly 12 occurrences of "_@_".
  EXPECT_EQ(Text(u"SELECT Misc_Execute FROM ConfigTab"_s).count(u"_@_"_s), 12);
  // At least one of the low seven bits of the default must be set.
  EXPECT_NE(Number(u"SELECT Lend_FeeDays FROM ConfigTab"_s) & 0x7F, 0);
  for (const auto& [tree, names, key] :
       {std::tuple{u"KeyTreeTab"_s, u"KeywordsTab"_s, u"KeywordID"_s},
        std::tuple{u"LocTreeTab"_s, u"LocationsTab"_s, u"LocationID"_s}}) {
    // Each tree has exactly one row that is its own father, that root's key is 1, and the matching
    // name table holds a row with key 1.
    EXPECT_EQ(Number(u"SELECT Count(*) FROM "_s + tree + u" WHERE "_s + key + u"=FatherID"_s), 1);
    EXPECT_EQ(Number(u"SELECT "_s + key + u" FROM "_s + tree + u" WHERE "_s + key + u"=FatherID"_s),
              1);
    EXPECT_EQ(Number(u"SELECT Count(*) FROM "_s + names + u" WHERE "_s + key + u"=1"_s), 1);
  }
  EXPECT_EQ(Text(u"SELECT Name FROM KeywordsTab WHERE KeywordID=1"_s), u"Schlagwörter"_s);
}

TEST_F(SchemaTest, DeletingATitleDeletesItsCopiesLoansLinksAndAbstracts) {
  AddLibrary();
  Run(u"DELETE FROM BooksTab WHERE BookID=10"_s);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM InvsTab"_s), 0);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM LendsTab"_s), 0);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab"_s), 0);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM AbstractsTab"_s), 0);
  // The history keeps its row and its ids, also one beyond 16 bits.
  EXPECT_EQ(Number(u"SELECT InvID FROM ReturnsTab"_s), 101);
  EXPECT_EQ(Number(u"SELECT GroupID FROM ReturnsTab"_s), 40000);
}

TEST_F(SchemaTest, RestrictedRowsCannotBeDeletedWhileInUse) {
  AddLibrary();
  // User 1 becomes leader and member of group 7, and the single loan is moved to group 7, so that
  // the group has loans.
  Run(u"INSERT INTO GroupsTab (GroupID, Name, UserID) VALUES (7, '5a', 1)"_s);
  Run(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (7, 1)"_s);
  Run(u"UPDATE LendsTab SET GroupID=7"_s);

  // A group leader, a writer of an abstract, a used location or medium kind, a group with loans.
  for (const QString& sql :
       {u"DELETE FROM UsersTab WHERE UserID=1"_s, u"DELETE FROM UsersTab WHERE UserID=2"_s,
        u"DELETE FROM LocationsTab WHERE LocationID=2"_s,
        u"DELETE FROM MediaTab WHERE MediumID=1"_s, u"DELETE FROM GroupsTab WHERE GroupID=7"_s}) {
    EXPECT_THROW(Run(sql), DbException) << sql.toStdString();
  }
  // Both users survive, so each refused delete left no partial change.
  EXPECT_EQ(Number(u"SELECT Count(*) FROM UsersTab"_s), 2);
  // A copy may not name a location that does not exist.
  EXPECT_THROW(Run(u"UPDATE InvsTab SET LocationID=99 WHERE InvID=100"_s), DbException);

  // Without its group and loans the leader goes, with its memberships.
  Run(u"DELETE FROM LendsTab"_s);
  Run(u"DELETE FROM GroupsTab WHERE GroupID=7"_s);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM GroupUsersTab"_s), 0);
  // A loan does not block deleting its user; it is deleted along with the user, and user 1's
  // history row in ReturnsTab does not block it either.
  Run(u"INSERT INTO LendsTab (InvID, UserID) VALUES (101, 1)"_s);
  Run(u"DELETE FROM UsersTab WHERE UserID=1"_s);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM LendsTab"_s), 0);
}

TEST_F(SchemaTest, DeletingALayoutOrAKeywordCascades) {
  AddLibrary();
  Run(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name) VALUES (3, 0, 'Etikett')"_s);
  Run(u"INSERT INTO ElementsTab (LayoutID, FieldID, Text) VALUES (3, 1, '[%TITEL]')"_s);
  Run(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (100, 3)"_s);
  Run(u"INSERT INTO CardSetsTab (CardSetID, TypeID, Name) VALUES (4, 0, 'Standard')"_s);
  Run(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (4, 3, 1)"_s);
  // Elements, print rows and card set entries of layout 3 all cascade.
  Run(u"DELETE FROM LayoutsTab WHERE LayoutID=3"_s);
  for (const QString& table : {u"ElementsTab"_s, u"PrintTab"_s, u"CardSetLayoutsTab"_s})
    EXPECT_EQ(Number(u"SELECT Count(*) FROM "_s + table), 0) << table.toStdString();

  Run(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (6, 'Hängebrücken')"_s);
  Run(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (6, 5)"_s);
  // The tree holds the root, 5 under 1 and 6 under 5; only the root remains, so the row of keyword
  // 6 goes too although keyword 6 itself was not deleted.
  Run(u"DELETE FROM KeywordsTab WHERE KeywordID=5"_s);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM KeyTreeTab"_s), 1); // the root alone
  EXPECT_EQ(Number(u"SELECT Count(*) FROM BookKeywordsTab"_s), 0);
}

TEST_F(SchemaTest, UniqueRequiredIndexesRefuseDuplicatesAndNull) {
  AddLibrary();
  // The first two repeat InvNumber 1 and MCode '-000100', the next four leave InvNumber or MCode
  // null, and the UsersTab ones repeat UserCode 1 or leave it null.
  const QString refused[] = {
      u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000200', 10, 1)"_s,
      u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000100', 10, 3)"_s,
      u"INSERT INTO InvsTab (MCode, BookID) VALUES ('-000200', 10)"_s,
      u"INSERT INTO InvsTab (BookID, InvNumber) VALUES (10, 3)"_s,
      u"UPDATE InvsTab SET MCode=NULL WHERE InvID=100"_s,
      u"UPDATE InvsTab SET InvNumber=NULL WHERE InvID=100"_s,
      u"INSERT INTO UsersTab (UserCode) VALUES (1)"_s,
      u"INSERT INTO UsersTab (Surname) VALUES ('Neu')"_s,
      u"UPDATE UsersTab SET UserCode=NULL WHERE UserID=1"_s,
  };
  for (const QString& sql : refused)
    EXPECT_THROW(Run(sql), DbException) << sql.toStdString();
  // Both original copies remain and no user has a null code, so each refused statement changed
  // nothing.
  EXPECT_EQ(Number(u"SELECT Count(*) FROM InvsTab"_s), 2);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM UsersTab WHERE UserCode IS NULL"_s), 0);
  // A new MCode with a new InvNumber is accepted, showing that the refusals above came from the
  // duplicates and nulls.
  Run(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000102', 10, 3)"_s);
}

TEST_F(SchemaTest, TextColumnsKeepTheirSizesAndZeroLengthRules) {
  Run(u"INSERT INTO MediaTab (Name) VALUES ('')"_s); // a plain text column allows ""
  // Unlike MediaTab.Name, these columns refuse the empty text; List_BookBase below shows that NULL
  // can still be allowed where "" is not.
  EXPECT_THROW(Run(u"INSERT INTO CardSetsTab (TypeID, Name) VALUES (0, '')"_s), DbException);
  EXPECT_THROW(Run(u"UPDATE ConfigTab SET Misc_Execute=''"_s), DbException);
  EXPECT_THROW(Run(u"UPDATE ConfigTab SET List_SearchRes=''"_s), DbException);
  Run(u"UPDATE ConfigTab SET List_BookBase=NULL"_s);
  EXPECT_THROW(
      Run(u"INSERT INTO CardSetsTab (TypeID, Name) VALUES (0, '"_s + QString(51, u'x') + u"')"_s),
      DbException);
  // Fifty "ä" take 100 bytes in UTF-8 yet pass where 51 ASCII letters fail, so the limit counts
  // characters.
  Run(u"INSERT INTO CardSetsTab (TypeID, Name) VALUES (0, '"_s + QString(50, u'ä') + u"')"_s);
  EXPECT_THROW(Run(u"INSERT INTO KeywordsTab (Name) VALUES ('"_s + QString(256, u'k') + u"')"_s),
               DbException);
  // Memo columns take long texts (help texts, layout texts).
  Run(u"INSERT INTO HelpTab (DialogID, Help) VALUES (1, '"_s + QString(5000, u'h') + u"')"_s);
  Run(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name) VALUES (1, 3, 'Liste')"_s);
  Run(u"INSERT INTO ElementsTab (LayoutID, FieldID, Text) VALUES (1, 1, '"_s + QString(1000, u'e') +
      u"')"_s);
}

TEST_F(SchemaTest, TextColumnsCompareInTheDatabasesCollation) {
  AddLibrary();
  // The comparison folds the non-ASCII "Ü", unlike SameName for names, which folds ASCII letters
  // only.
  EXPECT_EQ(Number(u"SELECT Count(*) FROM UsersTab WHERE Surname='MÜLLER'"_s), 1);
  // Sorting puts "Müller" before "Öztürk".
  EXPECT_EQ(Text(u"SELECT Surname FROM UsersTab ORDER BY Surname"_s), u"Müller"_s);
  // Column names that are SQL keywords are usable.
  Run(u"INSERT INTO HolidaysTab ([From], [Until], Comment) VALUES (38000, 38010, 'Ostern')"_s);
  Run(u"INSERT INTO TextTab (TypeID, [Order], [Text]) VALUES (1, 0, 'Kauf')"_s);
  Run(u"UPDATE UsersTab SET [Group]='5a'"_s);
  // Both users now have "5a", and both match "5A".
  EXPECT_EQ(Number(u"SELECT Count(*) FROM UsersTab WHERE [Group]='5A'"_s), 2);
}

TEST_F(SchemaTest, CreatingItAgainFailsAndChangesNothing) {
  Run(u"UPDATE InfoTab SET Per_Library='Schulbibliothek'"_s);
  // The failed second creation must leave no open transaction and keep the existing row and its
  // edited value.
  EXPECT_THROW(CreateSchema(m_db), DbException);
  EXPECT_EQ(m_db.TransactionDepth(), 0);
  EXPECT_EQ(Number(u"SELECT Count(*) FROM InfoTab"_s), 1);
  EXPECT_EQ(Text(u"SELECT Per_Library FROM InfoTab"_s), u"Schulbibliothek"_s);
}

} // namespace

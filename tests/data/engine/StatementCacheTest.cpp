#include "data/engine/StatementCache.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class ShelfRecords : public RecordSet {
public:
  explicit ShelfRecords(Database* db) : RecordSet(db) {
    Bind(u"ShelfID"_s, &m_ShelfID);
    Bind(u"Name"_s, &m_Name);
    Bind(u"Size"_s, &m_Size);
  }
  int32_t m_ShelfID;
  QString m_Name;
  int32_t m_Size;
};

// Two connections on one file: the program's and another workstation's.
class StatementCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Open(dir.filePath(u"cache.db"_s));
    db.Execute(u"PRAGMA synchronous=OFF"_s); // tests need no durability
    db.Execute(u"CREATE TABLE ShelvesTab (ShelfID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "Name TEXT COLLATE JET, Size INTEGER)"_s);
    for (int i = 1; i <= 5; ++i)
      db.Execute(u"INSERT INTO ShelvesTab (Name, Size) VALUES (?, ?)"_s,
                 {DbValue(u"Regal %1"_s.arg(i)), DbValue(i * 10)});
    other.Open(dir.filePath(u"cache.db"_s), false);
  }
  // Every shelf of a fresh set on sql: "id name size" per row.
  QStringList Shelves(const QString& sql = u"SELECT * FROM ShelvesTab"_s) {
    ShelfRecords set(&db);
    set.Open(sql);
    QStringList rows;
    for (; !set.IsEOF(); set.MoveNext())
      rows << u"%1 %2 %3"_s.arg(set.m_ShelfID).arg(set.m_Name).arg(set.m_Size);
    return rows;
  }
  int64_t Count(const QString& sql) {
    Statement count(db, sql);
    count.Step();
    return count.ColumnInt64(0);
  }
  TempDir dir;
  Database db;
  Database other;
};

} // namespace

TEST_F(StatementCacheTest, SetsOpenedAgainReuseTheirStatementsAndReadTheSameRows) {
  const QStringList first = Shelves();
  const int kept = db.Cache()->Size();
  EXPECT_GT(kept, 0);
  EXPECT_EQ(Shelves(), first);
  EXPECT_EQ(db.Cache()->Size(), kept);
  EXPECT_EQ(first.size(), 5);
}

TEST_F(StatementCacheTest, TwoSetsOnOneStatementWalkIndependently) {
  const QString sql = u"SELECT * FROM ShelvesTab WHERE Size>15 ORDER BY Size DESC"_s;
  Shelves(sql); // the statements are kept now
  ShelfRecords a(&db);
  ShelfRecords b(&db);
  a.Open(sql);
  b.Open(sql);
  b.MoveNext();
  EXPECT_EQ(a.m_Size, 50);
  EXPECT_EQ(b.m_Size, 40);
  a.Edit();
  a.m_Name = u"Geändert"_s;
  a.Update();
  EXPECT_EQ(b.m_Size, 40);
  b.Requery();
  EXPECT_EQ(b.m_Name, u"Geändert"_s);

  // Two statements of one text at once, each with its own parameters and position.
  Statement x(db, u"SELECT Size FROM ShelvesTab WHERE Size>? ORDER BY Size"_s);
  Statement y(db, u"SELECT Size FROM ShelvesTab WHERE Size>? ORDER BY Size"_s);
  x.BindInt64(1, 10);
  y.BindInt64(1, 30);
  ASSERT_TRUE(x.Step());
  ASSERT_TRUE(y.Step());
  EXPECT_EQ(x.ColumnInt64(0), 20);
  EXPECT_EQ(y.ColumnInt64(0), 40);
  ASSERT_TRUE(x.Step());
  EXPECT_EQ(x.ColumnInt64(0), 30);
}

TEST_F(StatementCacheTest, StatementGivenBackMidWalkStartsAfreshAndHoldsNoLock) {
  const QString sql = u"SELECT Size FROM ShelvesTab WHERE Size>=? ORDER BY Size"_s;
  {
    Statement walk(db, sql);
    walk.BindInt64(1, 30);
    ASSERT_TRUE(walk.Step());
  }
  // A read lock left behind would make the other workstation's commit wait and fail.
  sqlite3_busy_timeout(other.Handle(), 100);
  EXPECT_EQ(other.Execute(u"UPDATE ShelvesTab SET Size=Size+1 WHERE ShelfID=1"_s), 1);
  Statement again(db, sql);
  // The parameter of the last use is cleared: NULL matches no row.
  EXPECT_FALSE(again.Step());
  again.Reset();
  again.BindInt64(1, 0);
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.ColumnInt64(0), 11);
}

TEST_F(StatementCacheTest, FailedStatementRunsAgainWithNewValues) {
  db.Execute(u"CREATE UNIQUE INDEX ShelvesTab_Name ON ShelvesTab (Name)"_s);
  const QString insert = u"INSERT INTO ShelvesTab (Name, Size) VALUES (?, ?)"_s;
  EXPECT_THROW(db.Execute(insert, {DbValue(u"Regal 1"_s), DbValue(1)}), DbException);
  EXPECT_EQ(db.Execute(insert, {DbValue(u"Regal 6"_s), DbValue(60)}), 1);
  EXPECT_EQ(Shelves().last(), u"6 Regal 6 60"_s);
}

// A statement or set kept from before the structure changed shows the new structure, whoever
// changed it: this connection (a schema upgrade), or another one that recreated the table (an
// upgrade on another workstation).
TEST_F(StatementCacheTest, StructureChangesReachKeptStatementsAndSets) {
  struct Case {
    const char* name;
    bool byOther;
  };
  for (const Case& c : {Case{"this connection", false}, Case{"another connection", true}}) {
    SCOPED_TRACE(c.name);
    db.Execute(u"DROP TABLE IF EXISTS ShelvesTab"_s);
    db.Execute(u"CREATE TABLE ShelvesTab (ShelfID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "Name TEXT COLLATE JET, Size INTEGER)"_s);
    db.Execute(u"INSERT INTO ShelvesTab (Name, Size) VALUES ('Regal 1', 10)"_s);
    ASSERT_EQ(Shelves(), QStringList{u"1 Regal 1 10"_s});
    {
      Statement all(db, u"SELECT * FROM ShelvesTab"_s);
      ASSERT_EQ(all.ColumnCount(), 3);
    }

    // The table comes back with its columns in another order, one more column, and a key
    // without AUTOINCREMENT.
    Database& changer = c.byOther ? other : db;
    changer.Execute(u"DROP TABLE ShelvesTab"_s);
    changer.Execute(u"CREATE TABLE ShelvesTab (Size INTEGER, Note TEXT, Name TEXT COLLATE JET, "
                    "ShelfID INTEGER PRIMARY KEY)"_s);
    changer.Execute(u"INSERT INTO ShelvesTab (ShelfID, Name, Size, Note) VALUES (7, 'Regal 7', "
                    "70, 'neu')"_s);
    // This connection sees another one's change when it next reads the file (so does a statement
    // prepared anew).
    EXPECT_EQ(Count(u"SELECT count(*) FROM ShelvesTab"_s), 1);

    Statement all(db, u"SELECT * FROM ShelvesTab"_s);
    EXPECT_EQ(all.ColumnCount(), 4);
    EXPECT_EQ(all.ColumnName(1), u"Note"_s);
    EXPECT_EQ(Shelves(), QStringList{u"7 Regal 7 70"_s});

    ShelfRecords set(&db);
    set.Open(u"SELECT * FROM ShelvesTab"_s);
    EXPECT_EQ(set.GetFieldCount(), 4);
    EXPECT_EQ(set.GetFieldValue(u"Note"_s).ToText(), u"neu"_s);
    set.AddNew();
    set.m_Name = u"Regal 8"_s;
    set.m_Size = 80;
    set.Update();
    EXPECT_EQ(Shelves().last(), u"8 Regal 8 80"_s);
  }
}

TEST_F(StatementCacheTest, AttachedAndDetachedDatabasesChangeWhatNamesReferTo) {
  for (const auto& [file, columns] :
       {std::pair{u"a.db"_s, u"Code TEXT"_s}, std::pair{u"b.db"_s, u"Code TEXT, Weight REAL"_s}}) {
    Database extra;
    extra.Open(dir.filePath(file));
    extra.Execute(u"CREATE TABLE BoxesTab (BoxID INTEGER PRIMARY KEY, "_s + columns + u')');
    extra.Execute(u"INSERT INTO BoxesTab (BoxID, Code) VALUES (1, 'K1')"_s);
  }
  const auto boxColumns = [this] {
    RecordSet set(&db);
    set.Open(u"SELECT * FROM BoxesTab"_s);
    return set.GetFieldCount();
  };
  db.Execute(u"ATTACH DATABASE ? AS boxes"_s, {DbValue(dir.filePath(u"a.db"_s))});
  EXPECT_EQ(boxColumns(), 2);
  db.Execute(u"DETACH DATABASE boxes"_s);
  EXPECT_THROW(boxColumns(), DbException);
  db.Execute(u"ATTACH DATABASE ? AS boxes"_s, {DbValue(dir.filePath(u"b.db"_s))});
  EXPECT_EQ(boxColumns(), 3);
}

TEST_F(StatementCacheTest, ReopenedConnectionKeepsNothingOfTheOldFile) {
  Shelves();
  auto running = std::make_unique<Statement>(db, u"SELECT Name FROM ShelvesTab"_s);
  ASSERT_TRUE(running->Step());
  {
    Database restored;
    restored.Open(dir.filePath(u"restored.db"_s));
    restored.Execute(u"CREATE TABLE ShelvesTab (ShelfID INTEGER PRIMARY KEY, Name TEXT, "
                     "Size INTEGER, Room TEXT)"_s);
    restored.Execute(u"INSERT INTO ShelvesTab VALUES (3, 'Zurück', 30, 'A')"_s);
  }
  db.Open(dir.filePath(u"restored.db"_s), false);
  // A statement of the old connection still ends cleanly.
  running.reset();
  EXPECT_EQ(Shelves(), QStringList{u"3 Zurück 30"_s});
}

// A rollback brings the earlier structure back, and with it the earlier schema cookie.
TEST_F(StatementCacheTest, RolledBackStructureChangeLeavesNothingOfTheNewStructure) {
  const auto columns = [this] {
    RecordSet set(&db);
    set.Open(u"SELECT * FROM ShelvesTab"_s);
    Statement all(db, u"SELECT * FROM ShelvesTab"_s);
    EXPECT_EQ(all.ColumnCount(), set.GetFieldCount());
    return set.GetFieldCount();
  };
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "savepoint" : "transaction");
    ASSERT_EQ(columns(), 3);
    Transaction outer(db);
    {
      Transaction inner(db);
      db.Execute(u"ALTER TABLE ShelvesTab ADD COLUMN Extra TEXT"_s);
      EXPECT_EQ(columns(), 4);
      if (!nested) {
        inner.Commit();
        outer.Rollback();
        continue;
      }
      inner.Rollback();
    }
    EXPECT_EQ(columns(), 3);
    outer.Commit();
  }
  EXPECT_EQ(columns(), 3);
}

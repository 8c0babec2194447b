#include "data/engine/RecordSet.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ItemRecords : public RecordSet {
public:
  explicit ItemRecords(Database* db) : RecordSet(db) {
    Bind(u"ItemID"_s, &m_ItemID);
    Bind(u"Name"_s, &m_Name);
    Bind(u"Price"_s, &m_Price);
    Bind(u"Bought"_s, &m_Bought);
    Bind(u"Lendable"_s, &m_Lendable);
    Bind(u"Tax"_s, &m_Tax);
    Bind(u"Kind"_s, &m_Kind);
  }
  int32_t m_ItemID;
  QString m_Name;
  Currency m_Price;
  OleDate m_Bought;
  bool m_Lendable;
  float m_Tax;
  int16_t m_Kind;
};

class RecordSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Open(dir.filePath(u"test.db"_s));
    db.Execute(u"PRAGMA synchronous=OFF"_s); // tests need no durability
    db.Execute(u"CREATE TABLE ItemsTab (ItemID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "Name TEXT COLLATE JET CHECK(length(Name) <= 20), Price INTEGER, Bought REAL, "
               "Lendable INTEGER, "
               "Tax REAL, Kind INTEGER)"_s);
    db.Execute(
        u"CREATE TABLE PartsTab (PartID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "ItemID INTEGER REFERENCES ItemsTab(ItemID) ON DELETE CASCADE, Label TEXT COLLATE JET)"_s);
  }
  void AddItems(int count) {
    Transaction t(db);
    for (int i = 0; i < count; ++i)
      db.Execute(u"INSERT INTO ItemsTab (Name, Kind) VALUES (?, ?)"_s,
                 {DbValue(u"Item %1"_s.arg(i, 4, 10, QLatin1Char('0'))),
                  DbValue(static_cast<int16_t>(i % 3))});
    t.Commit();
  }
  int64_t Scalar(const QString& sql) {
    Statement s(db, sql);
    s.Step();
    return s.ColumnInt64(0);
  }
  TempDir dir;
  Database db;
};

} // namespace

TEST_F(RecordSetTest, PositionsInOrderAcrossWindowsBothWays) {
  const int count = 2 * RecordSet::kWindowSize + 7;
  AddItems(count);
  // Keys far apart are read by a list of keys, close ones by a range.
  db.Execute(u"UPDATE ItemsTab SET ItemID=ItemID*10+100000 WHERE Kind=1"_s);
  for (const QString& order : {u"ItemID"_s, u"Name DESC"_s, u"Kind, Name"_s}) {
    ItemRecords set(&db);
    set.Open(u"SELECT * FROM ItemsTab ORDER BY "_s + order);
    Statement expected(db, u"SELECT Name FROM ItemsTab ORDER BY "_s + order);
    QStringList names;
    while (expected.Step())
      names << expected.ColumnText(0);
    ASSERT_EQ(set.GetRecordCount(), count);
    EXPECT_FALSE(set.IsBOF());
    EXPECT_EQ(set.GetAbsolutePosition(), 0); // the first row is current after Open
    QStringList walked;
    for (; !set.IsEOF(); set.MoveNext())
      walked << set.m_Name;
    EXPECT_EQ(walked, names);
    EXPECT_THROW(set.MoveNext(), DbException);
    set.MoveLast();
    QStringList back;
    for (; !set.IsBOF(); set.MovePrev())
      back.prepend(set.m_Name);
    EXPECT_EQ(back, names);
    set.SetAbsolutePosition(count / 2);
    EXPECT_EQ(set.m_Name, names[count / 2]);
    EXPECT_THROW(set.SetAbsolutePosition(count), DbException);
  }
  ItemRecords empty(&db);
  empty.Open(u"SELECT * FROM ItemsTab WHERE Kind=7"_s);
  EXPECT_TRUE(empty.IsBOF() && empty.IsEOF());
  EXPECT_EQ(empty.GetRecordCount(), 0);
  EXPECT_THROW(empty.MoveFirst(), DbException);
}

TEST_F(RecordSetTest, WholeTableComesInKeyOrder) {
  // The engine would read the keys from the smaller index on Kind, in Kind order.
  db.Execute(u"CREATE INDEX ItemsTab_Kind ON ItemsTab (Kind)"_s);
  AddItems(9);
  const QList<int32_t> byKey{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const QList<int32_t> byKind{1, 4, 7, 2, 5, 8, 3, 6, 9};
  const QList<int32_t> backwards{9, 8, 7, 6, 5, 4, 3, 2, 1};
  const std::vector<std::pair<QString, QList<int32_t>>> cases{
      {u"SELECT * FROM ItemsTab"_s, byKey},
      {u"select *  from [ItemsTab];"_s, byKey},
      {u"SELECT * FROM ItemsTab ORDER BY ItemID"_s, byKey},
      {u"SELECT * FROM ItemsTab ORDER BY [ItemID] ASC"_s, byKey},
      {u"SELECT * FROM ItemsTab ORDER BY ItemID DESC"_s, backwards},
      {u"SELECT * FROM ItemsTab ORDER BY Kind"_s, byKind},
  };
  for (const auto& [sql, expected] : cases) {
    ItemRecords set(&db);
    set.Open(sql);
    QList<int32_t> ids;
    for (; !set.IsEOF(); set.MoveNext())
      ids << set.m_ItemID;
    EXPECT_EQ(ids, expected) << sql.toStdString();
  }
}

// A whole table's keys are read when first needed: its first and last rows, current after the
// open, need none. The set holds the rows of the open: one added since is not in it, one added
// through it joins it at the end, and a row deleted through it leaves it, whichever comes first.
TEST_F(RecordSetTest, AWholeTableReadsItsKeysWhenFirstNeeded) {
  AddItems(9);
  db.Execute(u"DELETE FROM ItemsTab WHERE ItemID=5"_s);
  struct Step {
    const char* what;
    std::function<void(ItemRecords&)> run;
    QList<int32_t> ids;
  };
  const std::vector<Step> steps{
      {"walked", [](ItemRecords&) {}, {1, 2, 3, 4, 6, 7, 8, 9}},
      {"last row deleted", [](ItemRecords& set) { set.Delete(); }, {1, 2, 3, 4, 6, 7, 8}},
      {"row added",
       [](ItemRecords& set) {
         set.AddNew();
         set.m_Name = u"Neu"_s;
         set.Update();
       },
       {1, 2, 3, 4, 6, 7, 8, 9, 11}},
      {"found",
       [](ItemRecords& set) { EXPECT_TRUE(set.FindFirst(u"ItemID=3"_s)); },
       {1, 2, 3, 4, 6, 7, 8, 9}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ItemRecords set(&db);
    set.Open(u"SELECT * FROM ItemsTab"_s);
    ASSERT_EQ(set.GetRecordCount(), 8);
    EXPECT_EQ(set.m_ItemID, 1);
    set.MoveLast();
    EXPECT_EQ(set.m_ItemID, 9);
    // Added by another object after the open: not a row of the set.
    db.Execute(u"INSERT INTO ItemsTab (ItemID, Name) VALUES (10, 'Später')"_s);
    step.run(set);
    QList<int32_t> ids;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
      ids << set.m_ItemID;
    EXPECT_EQ(ids, step.ids);
    db.Execute(u"DELETE FROM ItemsTab WHERE ItemID>=10"_s);
    db.Execute(u"INSERT OR IGNORE INTO ItemsTab (ItemID, Name) VALUES (9, 'Item 0008')"_s);
  }
}

TEST_F(RecordSetTest, FindsAndBookmarks) {
  AddItems(10);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name DESC"_s);
  EXPECT_TRUE(set.FindFirst(u"Kind=1"_s));
  EXPECT_EQ(set.m_Name, u"Item 0007"_s); // the first in the set's order
  EXPECT_TRUE(set.FindNext(u"Kind=1"_s));
  EXPECT_EQ(set.m_Name, u"Item 0004"_s);
  const RecordSet::Bookmark mark = set.GetBookmark();
  EXPECT_TRUE(set.FindNext(u"Kind=1"_s));
  EXPECT_FALSE(set.FindNext(u"Kind=1"_s));
  EXPECT_EQ(set.m_Name, u"Item 0001"_s); // not found: the current row stays
  EXPECT_TRUE(set.FindFirst(u"Name='ITEM 0003'"_s));
  EXPECT_TRUE(set.FindFirst(u"Left(Name,6)='item 0'"_s));
  EXPECT_EQ(set.m_Name, u"Item 0009"_s);
  EXPECT_FALSE(set.FindFirst(u"Price=Null AND Kind=5"_s));
  EXPECT_TRUE(set.FindFirst(u"Price=Null"_s));
  set.SetBookmark(mark);
  EXPECT_EQ(set.m_Name, u"Item 0004"_s);
  EXPECT_THROW(set.SetBookmark(-5), DbException);
  EXPECT_THROW(set.FindFirst(u"NoSuchColumn=1"_s), DbException);

  // A snapshot (expression columns) finds on its own columns.
  RecordSet query(&db);
  query.Open(
      u"SELECT Kind AS Data, Count(*) AS N FROM ItemsTab GROUP BY Kind ORDER BY Kind DESC"_s);
  EXPECT_FALSE(query.CanUpdate());
  EXPECT_TRUE(query.FindFirst(u"Data=1"_s));
  EXPECT_EQ(query.GetFieldValue(u"N"_s), DbValue(3));
  EXPECT_EQ(query.GetAbsolutePosition(), 1);
}

TEST_F(RecordSetTest, AddedRowJoinsTheSetAndKeepsItsAutoNumber) {
  AddItems(3);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  set.MoveLast();
  set.AddNew();
  const int32_t id = set.m_ItemID;
  EXPECT_EQ(id, 4);
  EXPECT_EQ(set.GetFieldValue(u"ItemID"_s), DbValue(id));

  // Another connection writes while the new row is pending, and gets another number.
  Database other;
  other.Open(db.Path());
  other.Execute(u"INSERT INTO ItemsTab (Name) VALUES ('Fremd')"_s);
  EXPECT_GT(other.LastInsertRowId(), id);

  set.m_Name = u"Neu"_s;
  set.m_Price = Currency(12, 5000);
  set.m_Bought = OleDate(2004, 3, 15, 10, 30, 0);
  set.m_Lendable = true;
  set.m_Tax = 7.0F;
  set.m_Kind = 0;
  set.Update();
  EXPECT_EQ(set.GetRecordCount(), 4);
  EXPECT_EQ(set.m_Name, u"Item 0002"_s); // the row current before AddNew stays current
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_EQ(set.m_ItemID, id);
  EXPECT_EQ(set.m_Name, u"Neu"_s);
  EXPECT_EQ(set.m_Price, Currency(12, 5000));
  EXPECT_EQ(set.m_Bought, OleDate(2004, 3, 15, 10, 30, 0));
  EXPECT_TRUE(set.m_Lendable);
  EXPECT_EQ(set.m_Tax, 7.0F);
  EXPECT_EQ(set.m_Kind, 0);
  EXPECT_FALSE(set.IsFieldNull(&set.m_Kind));
  EXPECT_EQ(Scalar(u"SELECT Price FROM ItemsTab WHERE ItemID=4"_s), 125000); // ten-thousandths

  // A number left unused by CancelUpdate is skipped.
  set.AddNew();
  const int32_t skipped = set.m_ItemID;
  set.CancelUpdate();
  set.AddNew();
  EXPECT_GT(set.m_ItemID, skipped);
  set.CancelUpdate();
  EXPECT_EQ(set.GetEditMode(), RecordSet::EditMode::None);
}

TEST_F(RecordSetTest, NullsRoundTrip) {
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab"_s);
  set.AddNew();
  set.m_Name = u""_s;
  set.Update();
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_EQ(
      Scalar(u"SELECT Count(*) FROM ItemsTab WHERE Name='' AND Price IS NULL AND Bought IS NULL "
             "AND Tax IS NULL AND Kind IS NULL AND Lendable=0"_s),
      1);
  EXPECT_TRUE(set.IsFieldNull(&set.m_Price));
  EXPECT_TRUE(set.m_Price.IsNull());
  EXPECT_TRUE(set.m_Bought.IsNull());
  EXPECT_TRUE(set.IsFieldNull(&set.m_Tax));
  EXPECT_TRUE(set.IsFieldNull(&set.m_Kind));
  EXPECT_FALSE(set.IsFieldNull(&set.m_Name));
  EXPECT_FALSE(set.IsFieldNull(&set.m_Lendable));

  set.Edit();
  set.m_Price = Currency(3, 0);
  set.m_Kind = 2;
  set.Update();
  set.Edit();
  set.SetFieldNull(&set.m_Kind);
  set.SetFieldNull(&set.m_Name);
  set.Update();
  EXPECT_TRUE(set.IsFieldNull(&set.m_Kind));
  EXPECT_TRUE(set.IsFieldNull(u"Name"_s));
  EXPECT_EQ(set.m_Price, Currency(3, 0));
  EXPECT_EQ(
      Scalar(
          u"SELECT Count(*) FROM ItemsTab WHERE Name IS NULL AND Kind IS NULL AND Price=30000"_s),
      1);
}

TEST_F(RecordSetTest, DeleteAllLoopEnds) {
  AddItems(RecordSet::kWindowSize + 5);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  while (set.GetRecordCount() >= 1) {
    set.MoveFirst();
    set.Delete();
  }
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 0);
  EXPECT_THROW(set.Delete(), DbException);
}

// The deleted row stays current until the next move; moving on from the last one reaches the end.
TEST_F(RecordSetTest, DeletingInAWalkReachesTheEnd) {
  const struct {
    int rows;
    bool deleteAll; // else only the last row
  } cases[] = {{3, false}, {1, false}, {3, true}, {RecordSet::kWindowSize + 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + (c.deleteAll ? " all" : " last"));
    db.Execute(u"DELETE FROM ItemsTab"_s);
    AddItems(c.rows);
    ItemRecords set(&db);
    set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
    if (!c.deleteAll) set.MoveLast();
    int walked = 0;
    while (!set.IsEOF()) {
      ++walked;
      set.Delete();
      EXPECT_FALSE(set.IsEOF());
      EXPECT_FALSE(set.IsBOF());
      ASSERT_NO_THROW(set.MoveNext());
    }
    EXPECT_EQ(walked, c.deleteAll ? c.rows : 1);
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), c.deleteAll ? 0 : c.rows - 1);
    EXPECT_THROW(set.MoveNext(), DbException);
  }
}

TEST_F(RecordSetTest, DeleteInTheMiddleMovesOn) {
  AddItems(5);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  set.SetAbsolutePosition(2);
  set.Delete();
  EXPECT_EQ(set.GetRecordCount(), 4);
  EXPECT_EQ(set.GetAbsolutePosition(), -1);
  EXPECT_THROW(set.Edit(), DbException);
  set.MoveNext();
  EXPECT_EQ(set.m_Name, u"Item 0003"_s);
  set.MovePrev();
  EXPECT_EQ(set.m_Name, u"Item 0001"_s);

  // A row deleted through another set is reported when this one reaches it.
  ItemRecords other(&db);
  other.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  set.MoveLast();
  ASSERT_TRUE(other.FindFirst(u"Name='Item 0000'"_s));
  other.Delete();
  // The operator reads what happened, in German.
  try {
    set.MoveFirst();
    ADD_FAILURE() << "the deleted row was read";
  } catch (const DbException& error) {
    EXPECT_TRUE(ErrorGuard::OperatorMessage(error).startsWith(
        u"Dieser Eintrag wurde inzwischen an einem anderen Arbeitsplatz gelöscht."_s));
  }
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 3);
  EXPECT_EQ(set.m_Name, u"Item 0001"_s);
}

TEST_F(RecordSetTest, FailedWriteCancelsThePendingRow) {
  AddItems(1);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab"_s);
  set.AddNew();
  set.m_Name = u"A name much longer than twenty characters"_s;
  EXPECT_THROW(set.Update(), DbException);
  EXPECT_EQ(set.GetEditMode(), RecordSet::EditMode::None);
  EXPECT_EQ(set.m_Name, u"Item 0000"_s);
  set.CancelUpdate(); // nothing pending: no error

  set.AddNew();
  set.m_Kind = 9;
  set.Update();
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_TRUE(set.IsFieldNull(&set.m_Name)); // the refused name was not carried over
  EXPECT_EQ(set.m_Kind, 9);

  set.Edit();
  set.m_Name = u"Again much longer than twenty characters"_s;
  EXPECT_THROW(set.Update(), DbException);
  EXPECT_TRUE(set.IsFieldNull(&set.m_Name));
  EXPECT_THROW(set.Update(), DbException); // nothing pending any more
}

TEST_F(RecordSetTest, SelectionOfOneTablesColumnsStaysUpdatable) {
  AddItems(3);
  db.Execute(u"INSERT INTO PartsTab (ItemID, Label) VALUES (1, 'a'), (1, 'b'), (3, 'c')"_s);
  ItemRecords set(&db);
  set.Open(u"SELECT DISTINCTROW ItemsTab.* FROM ItemsTab INNER JOIN PartsTab ON "
           u"ItemsTab.ItemID=PartsTab.ItemID "
           "WHERE (PartsTab.Label<>'x') ORDER BY ItemsTab.Name DESC"_s);
  EXPECT_TRUE(set.CanUpdate());
  ASSERT_EQ(set.GetRecordCount(), 2);
  EXPECT_EQ(set.m_Name, u"Item 0002"_s);
  EXPECT_EQ(set.GetSQL().left(25), u"SELECT DISTINCTROW ItemsT"_s);
  set.Edit();
  set.m_Kind = 5;
  set.Update();
  EXPECT_EQ(Scalar(u"SELECT Kind FROM ItemsTab WHERE ItemID=3"_s), 5);

  RecordSet join(&db);
  join.Open(
      u"SELECT ItemsTab.*, PartsTab.Label FROM ItemsTab, PartsTab WHERE ItemsTab.ItemID=PartsTab.ItemID"_s);
  EXPECT_FALSE(join.CanUpdate());
  EXPECT_EQ(join.GetRecordCount(), 3);
  EXPECT_THROW(join.AddNew(), DbException);
  EXPECT_THROW(join.Delete(), DbException);
  EXPECT_EQ(join.GetFieldValue(u"Label"_s), DbValue(u"a"_s));

  // Re-opening on a statement read back gives the same selection.
  ItemRecords again(&db);
  again.Open(set.GetSQL());
  EXPECT_EQ(again.GetRecordCount(), 2);
}

TEST_F(RecordSetTest, ExpressionColumnsAreReadAsTheCallerExpects) {
  db.Execute(u"INSERT INTO ItemsTab (Name, Bought, Price) VALUES ('x', ?, 25000)"_s,
             {DbValue(OleDate(2004, 3, 15, 18, 0, 0))});
  RecordSet query(&db);
  query.Open(u"SELECT DateValue(Bought) AS Data, Sum(Price) AS Total FROM ItemsTab"_s);
  const DbValue day = query.GetFieldValue(u"Data"_s);
  EXPECT_EQ(day.Type(), DbType::Double);
  EXPECT_EQ(day.ToDate(), OleDate(2004, 3, 15));
  EXPECT_EQ(day.As(DbType::Date).Type(), DbType::Date);
  EXPECT_EQ(query.GetFieldValue(u"Total"_s).ToCurrency(), Currency(2, 5000));
}

TEST_F(RecordSetTest, NestedTransactionRollsBackTheInnerPartOnly) {
  {
    Transaction outer(db);
    db.Execute(u"INSERT INTO ItemsTab (Name) VALUES ('outer')"_s);
    {
      Transaction inner(db);
      EXPECT_EQ(db.TransactionDepth(), 2);
      db.Execute(u"INSERT INTO ItemsTab (Name) VALUES ('inner')"_s);
      // A record set reserving its AutoNumber inside nests a third level.
      ItemRecords set(&db);
      set.Open(u"SELECT * FROM ItemsTab"_s);
      set.AddNew();
      set.m_Name = u"set"_s;
      set.Update();
    } // rolled back
    EXPECT_EQ(db.TransactionDepth(), 1);
    outer.Commit();
  }
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 1);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab WHERE Name='outer'"_s), 1);
  {
    Transaction outer(db);
    db.Execute(u"INSERT INTO ItemsTab (Name) VALUES ('gone')"_s);
  }
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 1);
  EXPECT_EQ(db.TransactionDepth(), 0);
}

TEST_F(RecordSetTest, TypedTextCannotChangeAStatement) {
  AddItems(3);
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab"_s);
  for (const QString& typed :
       {u"x' OR '1'='1"_s, u"'; DELETE FROM ItemsTab; --"_s, u"Item 0001' --"_s}) {
    EXPECT_FALSE(set.FindFirst(u"Name="_s + SqlLiterals::Quote(typed))) << typed.toStdString();
    EXPECT_FALSE(set.FindFirst(SqlLiterals::PrefixCondition(u"Name"_s, typed)))
        << typed.toStdString();
  }
  EXPECT_THROW(db.Execute(u"SELECT 1; DELETE FROM ItemsTab"_s), DbException);
  EXPECT_THROW(set.FindFirst(u"1=1); DELETE FROM ItemsTab; --"_s), DbException);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 3);

  db.Execute(u"INSERT INTO ItemsTab (Name) VALUES ('50*[a]#?'), ('50 Euro')"_s);
  const QString pattern = u"Name LIKE '"_s + SqlLiterals::EscapeLike(u"50*[a]#?"_s) + u"*'"_s;
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab WHERE "_s + pattern), 1);
  EXPECT_EQ(SqlLiterals::Quote(u"O'Neil"_s), u"'O''Neil'"_s);
  EXPECT_EQ(SqlLiterals::Amount(Currency(1, 2500)), u"12500"_s);
}

TEST_F(RecordSetTest, ViewOfAnAttachedTableReadsAsASnapshot) {
  AddItems(3);
  TempDir otherDir;
  {
    Database other;
    other.Open(otherDir.filePath(u"other.db"_s));
    other.Execute(u"CREATE TABLE ItemsTab (ItemID INTEGER PRIMARY KEY, Name TEXT)"_s);
    other.Execute(u"INSERT INTO ItemsTab VALUES (7, 'Fremd 7'), (9, 'Fremd 9')"_s);
  }
  db.ExecuteNative(u"ATTACH DATABASE ? AS Other"_s, {DbValue(otherDir.filePath(u"other.db"_s))});
  db.ExecuteNative(u"CREATE TEMP VIEW OtherItems AS SELECT * FROM Other.ItemsTab"_s);
  // A view's rowid is NULL, so it has no keys to read its rows by.
  RecordSet view(&db);
  view.Open(u"SELECT * FROM OtherItems WHERE ItemID=9;"_s);
  EXPECT_FALSE(view.CanUpdate());
  ASSERT_EQ(view.GetRecordCount(), 1);
  EXPECT_EQ(view.GetFieldValue(u"Name"_s), DbValue(u"Fremd 9"_s));
  db.ExecuteNative(u"DROP VIEW OtherItems"_s);
  db.ExecuteNative(u"DETACH DATABASE Other"_s);
}

TEST_F(RecordSetTest, KeysComeFromTheCallersStatement) {
  AddItems(6);
  // The caller's own list of the keys sql selects (as an index the engine cannot see through).
  db.Execute(u"CREATE TABLE KeysTab (ItemID INTEGER)"_s);
  db.Execute(u"INSERT INTO KeysTab VALUES (2), (5)"_s);
  const QString sql = u"SELECT * FROM ItemsTab WHERE Kind=1"_s;
  const QString keys = u"SELECT ItemID FROM KeysTab ORDER BY ItemID"_s;
  ItemRecords set(&db);
  set.Open(sql, keys);
  EXPECT_EQ(set.GetSQL(), sql);
  EXPECT_TRUE(set.CanUpdate());
  ASSERT_EQ(set.GetRecordCount(), 2);
  EXPECT_EQ(set.m_Name, u"Item 0001"_s);
  set.MoveNext();
  EXPECT_EQ(set.m_Name, u"Item 0004"_s);

  // Requery reads the keys from the caller's statement again (a key sql would not select shows
  // they come from there), and a key the table does not hold reads as a deleted row.
  db.Execute(u"INSERT INTO KeysTab VALUES (3), (99)"_s);
  set.Requery();
  ASSERT_EQ(set.GetRecordCount(), 4);
  set.SetAbsolutePosition(1);
  EXPECT_EQ(set.m_Name, u"Item 0002"_s);
  EXPECT_THROW(set.SetAbsolutePosition(3), DbException);
}

namespace {

class PartRecords : public RecordSet {
public:
  explicit PartRecords(Database* db) : RecordSet(db) {
    Bind(u"PartID"_s, &m_PartID);
    Bind(u"ItemID"_s, &m_ItemID);
    Bind(u"Label"_s, &m_Label);
  }
  int32_t m_PartID;
  int32_t m_ItemID;
  QString m_Label;
};

} // namespace

// One join gives the rows of two record classes: each takes its own table's columns, also where
// both tables have a column of the same name, and NULL where the outer join found no part. The
// sets keep their selections without a current row, so nothing is written with a joined row.
TEST_F(RecordSetTest, RecordsTakeTheirTablesColumnsOfAJoinedRow) {
  AddItems(3);
  db.Execute(u"INSERT INTO PartsTab (ItemID, Label) VALUES (2, 'Griff')"_s);
  RecordSet joined(&db);
  joined.Open(u"SELECT PartsTab.*, ItemsTab.* FROM ItemsTab LEFT JOIN PartsTab ON "
              u"PartsTab.ItemID=ItemsTab.ItemID ORDER BY ItemsTab.ItemID"_s);
  ItemRecords items(&db);
  items.Open(u"SELECT * FROM ItemsTab"_s);
  PartRecords parts(&db);
  ASSERT_EQ(joined.GetRecordCount(), 3);

  joined.SetAbsolutePosition(1);
  items.TakeJoinedRow(joined, u"ItemsTab"_s);
  parts.TakeJoinedRow(joined, u"PartsTab"_s);
  EXPECT_EQ(items.m_ItemID, 2);
  EXPECT_EQ(items.m_Name, u"Item 0001"_s);
  EXPECT_EQ(parts.m_ItemID, 2);
  EXPECT_EQ(parts.m_Label, u"Griff"_s);
  EXPECT_THROW(items.Edit(), DbException);
  EXPECT_EQ(items.GetAbsolutePosition(), -1);

  joined.SetAbsolutePosition(2);
  items.TakeJoinedRow(joined, u"ItemsTab"_s);
  parts.TakeJoinedRow(joined, u"PartsTab"_s);
  EXPECT_EQ(items.m_ItemID, 3);
  EXPECT_EQ(parts.m_PartID, RecordSet::kNullLong);
  EXPECT_TRUE(parts.m_Label.isNull());

  // A find makes a row of the set's own selection current again.
  ASSERT_TRUE(items.FindFirst(u"ItemID=1"_s));
  EXPECT_EQ(items.m_Name, u"Item 0000"_s);
  items.Edit();
  items.m_Name = u"Tisch"_s;
  items.Update();
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab WHERE Name='Tisch' AND ItemID=1"_s), 1);

  // A join without the record's table is refused.
  RecordSet other(&db);
  other.Open(u"SELECT PartsTab.* , 1 AS x FROM PartsTab"_s);
  EXPECT_THROW(items.TakeJoinedRow(other, u"ItemsTab"_s), DbException);
}

namespace {

// The code of the engine error that action throws; 0 when it throws none.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DbException& error) {
    return error.Code();
  }
  return 0;
}

QList<int32_t> Walked(ItemRecords& set, bool forwards) {
  QList<int32_t> ids{set.m_ItemID};
  while (true) {
    forwards ? set.MoveNext() : set.MovePrev();
    if (forwards ? set.IsEOF() : set.IsBOF()) return ids;
    ids << set.m_ItemID;
  }
}

} // namespace

// A whole table's keys are read when first needed, and another workstation deletes rows before
// that: the set's position is its row, found again by its key; a row gone reads as deleted and
// its writes report it; moves skip and repeat nothing.
TEST_F(RecordSetTest, AnotherWorkstationsDeleteBeforeTheKeysAreRead) {
  struct Case {
    const char* what;
    bool atLast;     // MoveLast after the open; else the open's first row stays current
    int32_t deleted; // by the other workstation
    std::function<void(ItemRecords&)> act;
    QList<int32_t> rowsLeft;
  };
  const std::vector<Case> cases{
      {"delete of the current row gone",
       false,
       1,
       [](ItemRecords& set) {
         EXPECT_EQ(ErrorCodeOf([&] { set.Delete(); }), DbException::kRecordDeleted);
         set.MoveNext();
         EXPECT_EQ(set.m_ItemID, 2);
       },
       {2, 3, 4, 5}},
      {"delete of the last row",
       true,
       3,
       [](ItemRecords& set) {
         set.Delete();
         set.MoveNext();
         EXPECT_TRUE(set.IsEOF());
       },
       {1, 2, 4}},
      {"edit of the current row gone",
       true,
       5,
       [](ItemRecords& set) {
         EXPECT_EQ(ErrorCodeOf([&] { set.Edit(); }), DbException::kRecordDeleted);
         set.MovePrev();
         EXPECT_EQ(set.m_ItemID, 4);
       },
       {1, 2, 3, 4}},
      {"walk on from the current row gone",
       false,
       1,
       [](ItemRecords& set) {
         EXPECT_EQ(Walked(set, true), (QList<int32_t>{1, 2, 3, 4, 5}));
       },
       {2, 3, 4, 5}},
      {"walk back from the last row",
       true,
       3,
       [](ItemRecords& set) {
         EXPECT_EQ(Walked(set, false), (QList<int32_t>{5, 4, 2, 1}));
       },
       {1, 2, 4, 5}},
      {"failed find keeps the row",
       true,
       3,
       [](ItemRecords& set) {
         EXPECT_FALSE(set.FindFirst(u"ItemID=9"_s));
         EXPECT_EQ(set.GetBookmark(), 5);
         set.Edit();
         set.m_Name = u"Geändert"_s;
         set.Update();
         EXPECT_EQ(set.m_ItemID, 5);
         EXPECT_EQ(set.m_Name, u"Geändert"_s);
       },
       {1, 2, 4, 5}},
      {"failed find keeps a row gone",
       false,
       1,
       [](ItemRecords& set) {
         EXPECT_FALSE(set.FindNext(u"ItemID=9"_s));
         EXPECT_EQ(ErrorCodeOf([&] { set.Edit(); }), DbException::kRecordDeleted);
         set.MoveNext();
         EXPECT_EQ(set.m_ItemID, 2);
       },
       {2, 3, 4, 5}},
      {"row added",
       true,
       3,
       [](ItemRecords& set) {
         set.AddNew();
         set.m_Name = u"Neu"_s;
         set.Update();
         set.MovePrev();
         EXPECT_EQ(set.m_ItemID, 4);
         set.SetBookmark(set.GetLastModifiedBookmark());
         EXPECT_EQ(set.m_Name, u"Neu"_s);
         set.MovePrev();
         EXPECT_EQ(set.m_ItemID, 5);
       },
       {1, 2, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.Execute(u"DELETE FROM ItemsTab"_s);
    db.Execute(u"DELETE FROM sqlite_sequence"_s);
    AddItems(5);
    ItemRecords set(&db);
    set.Open(u"SELECT * FROM ItemsTab"_s);
    if (c.atLast) set.MoveLast();
    Database other;
    other.Open(dir.filePath(u"test.db"_s));
    other.Execute(u"DELETE FROM ItemsTab WHERE ItemID=?"_s, {DbValue(c.deleted)});
    c.act(set);
    QList<int32_t> rows;
    Statement left(db, u"SELECT ItemID FROM ItemsTab ORDER BY ItemID"_s);
    while (left.Step())
      rows << static_cast<int32_t>(left.ColumnInt64(0));
    EXPECT_EQ(rows, c.rowsLeft);
  }
}

// Keys read at the open: writes to a row another workstation deleted report it, and an add is not
// reported as failed because the current row has gone.
TEST_F(RecordSetTest, WritesToARowAnotherWorkstationDeletedReportIt) {
  AddItems(3);
  Database other;
  other.Open(dir.filePath(u"test.db"_s));
  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  set.MoveLast();
  other.Execute(u"DELETE FROM ItemsTab WHERE ItemID=2"_s);
  // A row not read yet is read afresh.
  EXPECT_EQ(ErrorCodeOf([&] { set.SetAbsolutePosition(1); }), DbException::kRecordDeleted);

  set.AddNew();
  set.m_Name = u"Neu"_s;
  EXPECT_NO_THROW(set.Update());
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab WHERE Name='Neu'"_s), 1);
  EXPECT_EQ(ErrorCodeOf([&] { set.Edit(); }), DbException::kRecordDeleted);
  EXPECT_EQ(ErrorCodeOf([&] { set.Delete(); }), DbException::kRecordDeleted);

  set.MoveNext();
  ASSERT_EQ(set.m_ItemID, 3);
  set.Edit();
  set.m_Kind = 8;
  other.Execute(u"DELETE FROM ItemsTab WHERE ItemID=3"_s);
  EXPECT_EQ(ErrorCodeOf([&] { set.Update(); }), DbException::kRecordDeleted);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 2);
  set.MoveFirst();
  set.Delete();
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ItemsTab"_s), 1);
}

namespace {

// One step of a set on five rows (ItemID 1 to 5, in order): F, L, N, P the moves, a digit the
// position, B the bookmark of ItemID 4, E Edit, U an edit written, D Delete. Its trace: the row
// current after it ("3@2": ItemID 3 at position 2, its members and its stored row agreeing),
// "eof" or "bof" at an end, "gone" after the deleted-record error with no position and no
// values, or the code of another error.
QString Stepped(RecordSet& set, ItemRecords* members, QChar step) {
  try {
    switch (step.unicode()) {
      case 'F':
        set.MoveFirst();
        break;
      case 'L':
        set.MoveLast();
        break;
      case 'N':
        set.MoveNext();
        break;
      case 'P':
        set.MovePrev();
        break;
      case 'B':
        set.SetBookmark(4);
        break;
      case 'E':
        set.Edit();
        break;
      case 'U':
        members->m_Kind = 9;
        set.Update();
        break;
      case 'D':
        set.Delete();
        break;
      default:
        set.SetAbsolutePosition(step.digitValue());
        break;
    }
    if (set.IsEOF()) return u"eof"_s;
    if (set.IsBOF()) return u"bof"_s;
    const int32_t stored = set.GetFieldValue(u"ItemID"_s).ToLong();
    QString trace = u"%1@%2"_s.arg(stored).arg(set.GetAbsolutePosition());
    if (members && (members->m_ItemID != stored ||
                    members->m_Name != u"Item %1"_s.arg(stored - 1, 4, 10, QLatin1Char('0'))))
      trace += u" but members of %1"_s.arg(members->m_ItemID);
    return trace;
  } catch (const DbException& error) {
    if (error.Code() != DbException::kRecordDeleted) return u"error %1"_s.arg(error.Code());
    const bool noValues =
        (!members || (members->m_ItemID == RecordSet::kNullLong && members->m_Name.isNull())) &&
        ErrorCodeOf([&] { set.GetFieldValue(u"ItemID"_s); }) == DbException::kRecordDeleted;
    if (set.GetAbsolutePosition() == -1 && noValues) return u"gone"_s;
    return u"gone, but %1@%2"_s.arg(members ? members->m_ItemID : -1)
        .arg(set.GetAbsolutePosition());
  }
}

} // namespace

// Another workstation deletes rows while a set is open: a move onto such a row or a write to it
// says so and leaves no position and no values behind; the row keeps its place, and the moves
// after it pass over it.
TEST_F(RecordSetTest, MovesPassOverRowsAnotherWorkstationDeleted) {
  const QString ordered = u"SELECT * FROM ItemsTab ORDER BY Name"_s; // keys read at the open
  const QString whole = u"SELECT * FROM ItemsTab"_s;                 // keys read when needed
  const struct {
    const char* what;
    QString sql;
    bool members;
    QString before; // steps before the other workstation's delete
    QList<int> deleted;
    QString after;
    QStringList trace;
  } cases[] = {
      {"walk on",
       ordered,
       true,
       u"L"_s,
       {2},
       u"FNNNNN"_s,
       {u"1@0"_s, u"gone"_s, u"3@2"_s, u"4@3"_s, u"5@4"_s, u"eof"_s}},
      {"walk back",
       ordered,
       true,
       u"L"_s,
       {2},
       u"PPPPP"_s,
       {u"4@3"_s, u"3@2"_s, u"gone"_s, u"1@0"_s, u"bof"_s}},
      {"two rows gone side by side",
       ordered,
       true,
       u"L"_s,
       {2, 3},
       u"FNNNP"_s,
       {u"1@0"_s, u"gone"_s, u"gone"_s, u"4@3"_s, u"1@0"_s}},
      {"first row",
       ordered,
       true,
       u"L"_s,
       {1},
       u"FFLF"_s,
       {u"gone"_s, u"2@1"_s, u"5@4"_s, u"2@1"_s}},
      {"every row",
       ordered,
       true,
       u"L"_s,
       {1, 2, 3, 4, 5},
       u"FFFFFFL"_s,
       {u"gone"_s, u"gone"_s, u"gone"_s, u"gone"_s, u"gone"_s, u"gone"_s, u"gone"_s}},
      {"whole table: the current first row before the keys were read",
       whole,
       true,
       u""_s,
       {1},
       u"NFFP"_s,
       {u"2@1"_s, u"2@1"_s, u"2@1"_s, u"bof"_s}},
      {"whole table: the current last row before the keys were read",
       whole,
       true,
       u"L"_s,
       {5},
       u"PLN"_s,
       {u"4@3"_s, u"4@3"_s, u"eof"_s}},
      {"whole table: the last row",
       whole,
       true,
       u""_s,
       {5},
       u"LPL"_s,
       {u"gone"_s, u"4@3"_s, u"4@3"_s}},
      // Every other row keeps its position: a walk by positions repeats and skips nothing.
      {"position",
       ordered,
       true,
       u"F"_s,
       {3},
       u"223456"_s,
       {u"gone"_s, u"gone"_s, u"4@3"_s, u"5@4"_s, u"error 3001"_s, u"error 3001"_s}},
      {"bookmark", ordered, true, u"F"_s, {4}, u"BBN"_s, {u"gone"_s, u"gone"_s, u"5@4"_s}},
      {"edit", ordered, true, u"2"_s, {3}, u"ENP"_s, {u"gone"_s, u"4@3"_s, u"2@1"_s}},
      {"edit written", ordered, true, u"2E"_s, {3}, u"UN"_s, {u"gone"_s, u"4@3"_s}},
      {"delete", ordered, true, u"2"_s, {3}, u"DN"_s, {u"gone"_s, u"4@3"_s}},
      {"whole table: edit written",
       whole,
       true,
       u"LE"_s,
       {5},
       u"UPN"_s,
       {u"gone"_s, u"4@3"_s, u"eof"_s}},
      {"a set without members",
       ordered,
       false,
       u"L"_s,
       {3},
       u"FNNNF"_s,
       {u"1@0"_s, u"2@1"_s, u"gone"_s, u"4@3"_s, u"1@0"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db.Execute(u"DELETE FROM ItemsTab"_s);
    db.Execute(u"DELETE FROM sqlite_sequence"_s);
    AddItems(5);
    ItemRecords items(&db);
    RecordSet plain(&db);
    RecordSet& set = c.members ? static_cast<RecordSet&>(items) : plain;
    ItemRecords* members = c.members ? &items : nullptr;
    set.Open(c.sql);
    for (const QChar step : c.before)
      ASSERT_FALSE(Stepped(set, members, step).startsWith(u"gone"_s));
    Database other;
    other.Open(dir.filePath(u"test.db"_s));
    for (const int id : c.deleted)
      other.Execute(u"DELETE FROM ItemsTab WHERE ItemID=?"_s, {DbValue(id)});
    QStringList trace;
    for (const QChar step : c.after)
      trace << Stepped(set, members, step);
    EXPECT_EQ(trace.join(u", "_s), c.trace.join(u", "_s));
  }
}

// A walk that reads only some columns gives their values in the set's order, across windows read
// by a key range, by a list of keys and (a whole table) its first row alone; the other members are
// NULL meanwhile and nothing is written. Afterwards, or after an error in the walk, rows are read
// whole again, the last walked one current.
TEST_F(RecordSetTest, AWalkOfSomeColumnsReadsThoseAndThenWholeRowsAgain) {
  const int count = 2 * RecordSet::kWindowSize + 7;
  AddItems(count);
  db.Execute(u"UPDATE ItemsTab SET Price=ItemID, Tax=0.5"_s);
  // Keys far apart are read by a list of keys, close ones by a range.
  db.Execute(u"UPDATE ItemsTab SET ItemID=ItemID*10+100000 WHERE Kind=1"_s);
  for (const QString& order : {u""_s, u" ORDER BY ItemID"_s, u" ORDER BY Name DESC"_s}) {
    SCOPED_TRACE(order.toStdString());
    ItemRecords set(&db);
    set.Open(u"SELECT * FROM ItemsTab"_s + order);
    Statement expected(db, u"SELECT Name, Kind FROM ItemsTab"_s + order);
    QStringList names;
    QList<int16_t> kinds;
    while (expected.Step()) {
      names << expected.ColumnText(0);
      kinds << static_cast<int16_t>(expected.ColumnInt64(1));
    }
    QStringList walked;
    int unread = 0;
    set.WalkColumns(0, count - 1, {u"name"_s, u"Kind"_s}, [&] {
      walked << set.m_Name;
      EXPECT_EQ(set.m_Kind, kinds[set.GetAbsolutePosition()]);
      if (set.m_ItemID == RecordSet::kNullLong && set.IsFieldNull(&set.m_Price) &&
          set.m_Tax == RecordSet::kNullSingle)
        ++unread;
    });
    EXPECT_EQ(walked, names.mid(0, count - 1));
    EXPECT_EQ(unread, count - 1);
    EXPECT_EQ(set.GetAbsolutePosition(), count - 2);
    EXPECT_EQ(set.m_Name, names[count - 2]);
    EXPECT_EQ(set.m_Tax, 0.5F);
    EXPECT_FALSE(set.IsFieldNull(&set.m_Price));
    set.MoveNext();
    EXPECT_EQ(set.m_Name, names[count - 1]);
    EXPECT_EQ(set.m_Tax, 0.5F);
  }

  ItemRecords set(&db);
  set.Open(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  set.WalkColumns(3, 1, {u"Name"_s}, [&set] {
    EXPECT_THROW(set.Edit(), DbException);
    EXPECT_THROW(set.AddNew(), DbException);
    EXPECT_THROW(set.Delete(), DbException);
  });
  EXPECT_EQ(set.GetRecordCount(), count);
  EXPECT_THROW(set.WalkColumns(0, 1, {u"NoSuchColumn"_s}, [] {}), DbException);
  EXPECT_THROW(set.WalkColumns(0, 2, {u"Name"_s}, [] { throw DbException(u"stop"_s); }),
               DbException);
  set.MoveFirst();
  EXPECT_EQ(set.m_Tax, 0.5F);
  set.Edit();
  set.m_Name = u"Zuletzt"_s;
  set.Update();
  EXPECT_EQ(Scalar(u"SELECT count(*) FROM ItemsTab WHERE Name='Zuletzt' AND Tax=0.5"_s), 1);

  // A snapshot is read whole at its open and walked as it is.
  ItemRecords snapshot(&db);
  snapshot.OpenReadOnly(u"SELECT * FROM ItemsTab ORDER BY Name"_s);
  snapshot.WalkColumns(0, 1, {u"Name"_s}, [&snapshot] { EXPECT_EQ(snapshot.m_Tax, 0.5F); });
}

/*
 * Tests ReadSnapshot on an in-memory database. While a snapshot lives, the connection is out of
 * autocommit, and a Transaction nested inside commits without ending the read. Once the snapshot
 * goes, autocommit and depth zero return and the row shows. Inside an open transaction, a snapshot
 * leaves it open, so rollback still undoes the insert.
 */
#include "data/engine/ReadSnapshot.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReadSnapshotTest : public ::testing::Test {
protected:
  ReadSnapshotTest() {
    db.Open(u":memory:"_s);
    db.Execute(u"CREATE TABLE NumbersTab (Number INTEGER)"_s);
  }
  // sqlite3_get_autocommit returns zero while a transaction is open.
  bool InTransaction() const { return !sqlite3_get_autocommit(db.Handle()); }
  int64_t Rows() {
    Statement count(db, u"SELECT Count(*) FROM NumbersTab"_s);
    EXPECT_TRUE(count.Step());
    return count.ColumnInt64(0);
  }

  Database db;
};

} // namespace

TEST_F(ReadSnapshotTest, HoldsOneReadAndLetsATransactionNestInside) {
  {
    const ReadSnapshot snapshot(db);
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ(Rows(), 0);
    Transaction write(db);
    db.Execute(u"INSERT INTO NumbersTab (Number) VALUES (1)"_s);
    write.Commit();
    // The commit ends only the nested write; the snapshot's read stays open.
    EXPECT_TRUE(InTransaction());
  }
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(db.TransactionDepth(), 0);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(ReadSnapshotTest, InsideATransactionItLeavesItAlone) {
  Transaction write(db);
  db.Execute(u"INSERT INTO NumbersTab (Number) VALUES (1)"_s);
  { const ReadSnapshot snapshot(db); }
  EXPECT_TRUE(InTransaction());
  write.Rollback();
  EXPECT_EQ(Rows(), 0);
}

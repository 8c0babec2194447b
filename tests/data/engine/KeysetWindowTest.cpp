#include "data/engine/KeysetWindow.h"
#include "data/engine/Database.h"
#include "data/engine/Transaction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KeysetWindowTest : public ::testing::Test {
protected:
  static constexpr int kRows = 100;
  void SetUp() override {
    db.Open(dir.filePath(u"test.db"_s));
    db.Execute(u"PRAGMA synchronous=OFF"_s); // tests need no durability
    db.Execute(u"CREATE TABLE PartsTab (PartID INTEGER PRIMARY KEY, Label TEXT)"_s);
    Transaction t(db);
    for (int i = 1; i <= kRows; ++i)
      db.Execute(u"INSERT INTO PartsTab (PartID, Label) VALUES (?, ?)"_s,
                 {DbValue(i), DbValue(u"Part %1"_s.arg(i))});
    t.Commit();
  }
  TempDir dir;
  Database db;
};

} // namespace

TEST_F(KeysetWindowTest, ErasedRowLeavesTheOthersAtTheirNewPositions) {
  // The window is read from position 10 on; the erased row lies inside it, before it or after it.
  for (const int erased : {15, 10, 5, 60}) {
    SCOPED_TRACE(erased);
    KeysetWindow keyset(db, u"PartsTab"_s);
    ASSERT_EQ(keyset.ColumnNames(), (QStringList{u"PartID"_s, u"Label"_s}));
    keyset.ReadKeys(u"SELECT rowid FROM PartsTab ORDER BY PartID"_s, 2);
    ASSERT_EQ(keyset.Row(10)[1].ToText(), u"Part 11"_s);
    keyset.Erase(erased);
    ASSERT_EQ(keyset.Count(), kRows - 1);
    // Walked both ways from the erased row's place, as a record set does after a delete.
    for (int position = erased; position < kRows - 1; ++position) {
      const int part = position < erased ? position + 1 : position + 2;
      EXPECT_EQ(keyset.Row(position)[1].ToText(), u"Part %1"_s.arg(part)) << position;
    }
    for (int position = erased - 1; position >= 0; --position)
      EXPECT_EQ(keyset.Row(position)[1].ToText(), u"Part %1"_s.arg(position + 1)) << position;
  }
}

TEST_F(KeysetWindowTest, DeferredKeysAreThoseOfTheOpen) {
  KeysetWindow keyset(db, u"PartsTab"_s);
  keyset.DeferWholeTable(2);
  EXPECT_EQ(keyset.Count(), kRows);
  EXPECT_EQ(keyset.KeyAt(0), 1);
  EXPECT_EQ(keyset.KeyAt(kRows - 1), kRows);
  EXPECT_EQ(keyset.Row(kRows - 1)[1].ToText(), u"Part 100"_s);
  // A row added after the open is not in the set when its keys are read later.
  db.Execute(u"INSERT INTO PartsTab (PartID, Label) VALUES (500, 'late')"_s);
  db.Execute(u"DELETE FROM PartsTab WHERE PartID=50"_s);
  EXPECT_EQ(keyset.Keys().size(), static_cast<size_t>(kRows - 1));
  EXPECT_EQ(keyset.Keys().back(), kRows);
  keyset.Append(501);
  EXPECT_EQ(keyset.KeyAt(kRows - 1), 501);
}

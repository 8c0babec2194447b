#include "data/engine/AtomicWrite.h"

#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "support/FakePlatform.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Records, for each system message, whether a transaction was still open when it was shown.
class TransactionWatchingPlatform : public FakePlatform {
public:
  explicit TransactionWatchingPlatform(Database& db) : m_db(db) {}
  int SystemMessageBox(const QString& text, unsigned style) override {
    openWhileShown.push_back(!sqlite3_get_autocommit(m_db.Handle()));
    return FakePlatform::SystemMessageBox(text, style);
  }
  std::vector<bool> openWhileShown;

private:
  Database& m_db;
};

class AtomicWriteTest : public ::testing::Test {
protected:
  AtomicWriteTest() {
    db.Open(u":memory:"_s);
    db.Execute(u"CREATE TABLE NamesTab (Name TEXT CHECK(length(Name) <= 5))"_s);
  }
  // A write of the table layer: guarded, its error shown.
  bool GuardedInsert(const QString& name) {
    return ErrorGuard::Run(
        false, [&] { db.Execute(u"INSERT INTO NamesTab (Name) VALUES ('"_s + name + u"')"_s); });
  }
  int64_t Rows() {
    Statement count(db, u"SELECT Count(*) FROM NamesTab"_s);
    EXPECT_TRUE(count.Step());
    return count.ColumnInt64(0);
  }

  Database db;
  TransactionWatchingPlatform platform{db};
};

TEST_F(AtomicWriteTest, AFailedWriteUndoesTheEarlierOnesAndIsShownAfterTheRollback) {
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(AtomicWrite::Run(db, [&] {
    // The failed write does not stop the body, as a caller that goes on would not.
    GuardedInsert(u"eins"_s);
    GuardedInsert(u"zu lang"_s);
    GuardedInsert(u"drei"_s);
    return true;
  }));
  EXPECT_EQ(Rows(), 0);
  ASSERT_EQ(platform.openWhileShown.size(), 1u);
  EXPECT_FALSE(platform.openWhileShown[0]);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"CHECK"_s, Qt::CaseInsensitive))
      << platform.messages()[0].text.toStdString();
}

TEST_F(AtomicWriteTest, ABodyThatGivesUpRollsBackSilently) {
  EXPECT_FALSE(AtomicWrite::Run(db, [&] { return GuardedInsert(u"eins"_s) && false; }));
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(platform.messages().empty());

  EXPECT_TRUE(AtomicWrite::Run(db, [&] { return GuardedInsert(u"eins"_s); }));
  EXPECT_EQ(Rows(), 1);
  // Outside a run, errors are shown at once again.
  platform.queueMessageAnswer(IDOK);
  GuardedInsert(u"zu lang"_s);
  EXPECT_EQ(platform.messages().size(), 1u);
}

} // namespace

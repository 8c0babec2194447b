#include "data/engine/AtomicWrite.h"

#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "support/FailingSqliteWrites.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <optional>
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

// Once the engine has rolled the transaction back by itself (here a trigger's RAISE(ROLLBACK), as
// a full disk or an I/O error does), every further statement of the body fails at once, also a
// part that begins a transaction of its own: nothing after the rollback is written on its own, and
// the operator reads the cause once the transaction has ended. The next write runs as usual.
TEST_F(AtomicWriteTest, AfterTheEnginesOwnRollbackNothingMoreIsWritten) {
  db.Execute(u"CREATE TRIGGER Refuse BEFORE INSERT ON NamesTab WHEN NEW.Name='zwei' "
             u"BEGIN SELECT RAISE(ROLLBACK, 'Liste gesperrt'); END"_s);
  platform.queueMessageAnswer(IDOK);
  std::vector<bool> written;
  EXPECT_FALSE(AtomicWrite::Run(db, [&] {
    for (const QString& name : {u"eins"_s, u"zwei"_s, u"drei"_s})
      written.push_back(GuardedInsert(name));
    written.push_back(ErrorGuard::Run(false, [&] {
      Transaction part(db);
      db.Execute(u"INSERT INTO NamesTab (Name) VALUES ('vier')"_s);
      part.Commit();
    }));
    return true;
  }));
  EXPECT_EQ(written, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Rows(), 0);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.endsWith(u"(Meldung der Datenbank: Liste gesperrt)"_s))
      << platform.messages()[0].text.toStdString();
  EXPECT_FALSE(platform.openWhileShown[0]);

  EXPECT_TRUE(AtomicWrite::Run(db, [&] { return GuardedInsert(u"vier"_s); }));
  EXPECT_EQ(Rows(), 1);
}

} // namespace

// A body that reports its failed steps itself and commits the rest (an import leaving out what
// failed) writes nothing after the disk was full, also when there is room again, and learns at the
// commit that the engine undid everything; the operator reads why in German.
TEST(AtomicWriteFullDiskTest, NothingIsWrittenAfterTheDiskWasFull) {
  FailingSqliteWrites full;
  TempDir dir;
  const QString path = dir.filePath(u"full.db"_s);
  Database db;
  db.Open(path);
  db.Execute(u"CREATE TABLE TextsTab (Text TEXT)"_s);
  // Few pages in memory: the transaction's pages go to the file while it runs.
  db.Execute(u"PRAGMA cache_size=5"_s);
  const auto insert = [&db] {
    return ErrorGuard::Run(false, [&] {
      db.Execute(u"INSERT INTO TextsTab (Text) VALUES (?)"_s, {DbValue(QString(2000, u'x'))});
    });
  };
  full.Arm(path, 0);
  FakePlatform platform;
  platform.queueMessageAnswer(IDOK);
  int written = 0;
  std::optional<QString> skipped;
  EXPECT_FALSE(AtomicWrite::Run(db, [&] {
    ErrorGuard::HeldErrors own;
    for (int i = 0; i < 40 && own.IsEmpty(); ++i)
      insert();
    // Room again (another program freed some): the rest would be written one by one.
    full.Disarm();
    for (int i = 0; i < 3; ++i)
      written += insert() ? 1 : 0;
    skipped = own.Take();
    return true;
  }));
  EXPECT_GT(full.FailedWrites(), 0);
  ASSERT_TRUE(skipped);
  EXPECT_TRUE(skipped->contains(u"kein Platz mehr frei"_s)) << skipped->toStdString();
  EXPECT_EQ(written, 0);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.startsWith(
      u"Die Änderung konnte nicht gespeichert werden, weil auf dem Laufwerk"_s))
      << platform.messages()[0].text.toStdString();
  Statement count(db, u"SELECT Count(*) FROM TextsTab"_s);
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt64(0), 0);
}

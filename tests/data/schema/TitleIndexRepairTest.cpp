#include "data/schema/TitleIndexRepair.h"

#include "support/IndexDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/DatabaseConnection.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Books.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The library of 20 titles opened as the program opens it; then its title index is damaged
// while it is open (by another program on the library, or the disk), after the open's look.
class TitleIndexRepairTest : public StartedLibraryTest {
protected:
  void OpenLibrary() {
    DeleteTableObjects();
    const QString library = StartDatabaseWith([](Database& db) { AddIndexedTitles(db); });
    ASSERT_TRUE(QFile::remove(DatabasePath()) || !QFile::exists(DatabasePath()));
    ASSERT_TRUE(QFile::copy(library, DatabasePath()));
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }

  // The public search for a title alone: the titles the index finds, -1 after an error (shown).
  static int32_t SearchTitles() {
    Books books(g_pDatabase);
    const QString keys = TitleIndex::KeysSql(
        {u"SearchTitle"_s, u"SearchSubtitle"_s, u"SearchSeries"_s}, {kTitleText});
    return books.Find(u" AND (BooksTab.BookID IN ("_s + keys + u"))"_s, 2, {}, false, keys);
  }
  // A new title stored as the title dialog stores it, in one transaction with its other rows.
  static bool StoreTitle() {
    Books books(g_pDatabase);
    return AtomicWrite::Run(*g_pDatabase, [&books] {
      if (!books.AddNew()) return false;
      books.SetTitle(u"Zauberberg neu"_s);
      books.SetSearchTitle(u"zauberberg neu"_s);
      return books.Update();
    });
  }
};

} // namespace

// The search or the write that meets the damage says in German that the index is rebuilt (never
// the engine's English), the index is rebuilt after the write's rollback, and the next search
// and write succeed.
TEST_F(TitleIndexRepairTest, ASearchOrTitleWriteThatMeetsADamagedIndexRebuildsIt) {
  enum class Meets { Search, Write };
  struct Case {
    const char* damage;
    Meets meets;
  };
  const Case cases[] = {
      {"settings dropped", Meets::Search}, {"pages dropped", Meets::Search},
      {"pages emptied", Meets::Search},    {"term index dropped", Meets::Search},
      {"sizes dropped", Meets::Write},     {"structure record zeroed", Meets::Write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    OpenLibrary();
    const QStringList statements = TitleIndexDamageNamed(c.damage);
    ASSERT_FALSE(statements.isEmpty());
    {
      Database other;
      other.Open(DatabasePath(), false);
      for (const QString& sql : statements)
        other.ExecuteNative(sql);
    }
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    if (c.meets == Meets::Search)
      EXPECT_EQ(SearchTitles(), -1);
    else
      EXPECT_FALSE(StoreTitle());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, TitleIndexRepair::DamagedText());
    EXPECT_TRUE(TitleIndex::IsSound(*g_pDatabase, TitleIndex::Check::Thorough));
    EXPECT_EQ(SearchTitles(), kIndexedTitles);
    EXPECT_TRUE(StoreTitle());
    EXPECT_EQ(SearchTitles(), kIndexedTitles + 1);
    EXPECT_EQ(platform.messages().size(), 1u);
  }
}

// Other errors of a title write are told as before, and the index is left as it is.
TEST_F(TitleIndexRepairTest, OtherErrorsAreToldAsBefore) {
  OpenLibrary();
  g_pDatabase->ExecuteNative(u"CREATE TEMP TRIGGER Refuse BEFORE INSERT ON BooksTab BEGIN "
                             u"SELECT RAISE(ABORT, 'no such thing'); END"_s);
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(StoreTitle());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"no such thing"_s);
  // The installed question goes with the database.
  DeleteTableObjects();
  EXPECT_EQ(ErrorGuard::GuardedMessage(DbException(u"vtable constructor failed"_s, 1)),
            u"vtable constructor failed"_s);
}

// Damage that one read through the index does not meet (a page of terms of the older titles): the
// open's judgement runs the index's own check and builds it anew before the first search.
TEST_F(TitleIndexRepairTest, APageOneReadDoesNotMeetIsMendedAtTheOpen) {
  const QString library = StartDatabaseWith([](Database& db) {
    {
      Transaction transaction(db);
      db.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                       u"i<500) INSERT INTO BooksTab (SearchTitle) SELECT printf('titel nummer "
                       u"%d', i) FROM n"_s);
      AddIndexedTitles(db);
      transaction.Commit();
    }
    db.ExecuteNative(u"INSERT INTO BooksTab (SearchTitle) VALUES ('aaa neuestes buch')"_s);
    // The last page of the segment of all but the newest title, which holds the highest terms
    // ("zau" among them).
    db.ExecuteNative(u"UPDATE BooksTitleIndex_data SET block=substr(block, length(block)/2+1) || "
                     u"substr(block, 1, length(block)/2) WHERE id=(SELECT max(id) FROM "
                     u"BooksTitleIndex_data WHERE (id >> 37)=(SELECT id >> 37 FROM "
                     u"BooksTitleIndex_data WHERE id>10 GROUP BY id >> 37 ORDER BY count(*) DESC "
                     u"LIMIT 1))"_s);
  });
  ASSERT_TRUE(QFile::copy(library, DatabasePath()));
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(SearchTitles(), kIndexedTitles);
  EXPECT_TRUE(platform.messages().empty());
}

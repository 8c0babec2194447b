#include "data/schema/TitleIndex.h"

#include "common/CodeEntryState.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/StructureUpgrade.h"
#include "support/FakePlatform.h"
#include "support/IndexDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class TitleIndexTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_bCopiesWithoutCode = false;
    m_platform.setCurrencySymbol(u"€"_s);
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title, SearchTitle, SearchSubtitle, "
                       u"SearchSeries) VALUES (1, 'Momo', 'Momo', 'Zeitdiebe', NULL), "
                       u"(2, 'Krabat', 'Krabat', NULL, 'Muehle')"_s);
  }

  // The titles the index finds for a phrase.
  std::vector<int64_t> Found(const QString& phrase) {
    Statement query(m_db,
                    u"SELECT rowid FROM BooksTitleIndex WHERE BooksTitleIndex MATCH ?1 "
                    u"ORDER BY rowid"_s,
                    Statement::Dialect::Native);
    query.Bind(1, DbValue(u'"' + phrase + u'"'));
    std::vector<int64_t> ids;
    while (query.Step())
      ids.push_back(query.ColumnInt64(0));
    return ids;
  }

  int Open() {
    return UpdateDB(m_db, {[] { return 1; }, {}});
  }

  FakePlatform m_platform;
  ScriptedQuestions m_questions;
  Database m_db;
};

TEST_F(TitleIndexTest, TheTriggersFollowEveryWriteOfATitle) {
  EXPECT_EQ(Found(u"zeitd"_s), (std::vector<int64_t>{1}));
  EXPECT_EQ(Found(u"MÜHLE"_s), std::vector<int64_t>{});
  EXPECT_EQ(Found(u"muehle"_s), (std::vector<int64_t>{2}));
  m_db.ExecuteNative(u"UPDATE BooksTab SET SearchSeries='Zeitreise' WHERE BookID=2"_s);
  EXPECT_EQ(Found(u"zeit"_s), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Found(u"muehle"_s), std::vector<int64_t>{});
  // A write of other columns leaves the index as it is.
  m_db.ExecuteNative(u"UPDATE BooksTab SET Title='Krabat!' WHERE BookID=2"_s);
  EXPECT_EQ(Found(u"krabat"_s), (std::vector<int64_t>{2}));
  m_db.ExecuteNative(u"DELETE FROM BooksTab WHERE BookID=1"_s);
  EXPECT_EQ(Found(u"zeit"_s), (std::vector<int64_t>{2}));
  EXPECT_FALSE(TitleIndex::Ensure(m_db));
}

// Whatever went wrong with the index, the open makes it whole again without a word.
TEST_F(TitleIndexTest, TheOpenRebuildsAMissingOrStaleIndex) {
  const std::vector<std::pair<const char*, QStringList>> spoilers = {
      {"missing", {u"DROP TABLE BooksTitleIndex"_s}},
      {"trigger missing", {u"DROP TRIGGER BooksTab_TitleIndexUpdate"_s}},
      {"trigger changed",
       {u"DROP TRIGGER BooksTab_TitleIndexDelete"_s,
        u"CREATE TRIGGER BooksTab_TitleIndexDelete AFTER DELETE ON BooksTab BEGIN SELECT 1; END"_s}},
      {"rows lost", {u"DELETE FROM BooksTitleIndex_docsize"_s}},
      {"merge setting of an earlier index", {u"DELETE FROM BooksTitleIndex_config WHERE k='automerge'"_s}},
      {"written without the triggers",
       {u"DROP TRIGGER BooksTab_TitleIndexInsert"_s,
        u"INSERT INTO BooksTab (BookID, SearchTitle) VALUES (3, 'Zeitlos')"_s}},
  };
  for (const auto& [name, statements] : spoilers) {
    SCOPED_TRACE(name);
    // An engine error fails this row and the next rows still run.
    EXPECT_NO_THROW({
      SetUp();
      for (const QString& sql : statements)
        m_db.ExecuteNative(sql);
      EXPECT_EQ(Open(), 0);
      EXPECT_EQ(m_questions.Texts(), QStringList());
      EXPECT_EQ(Found(u"krabat"_s), (std::vector<int64_t>{2}));
      EXPECT_FALSE(TitleIndex::Ensure(m_db));
      m_db.ExecuteNative(u"INSERT INTO BooksTab (BookID, SearchTitle) VALUES (4, 'Zeitgeist')"_s);
      EXPECT_EQ(Found(u"zeitg"_s), (std::vector<int64_t>{4}));
    });
  }
}

// Damage inside the index passes the integrity check of the file and the comparison of its
// statements; unmended, every new, changed or deleted title would fail with the engine's English,
// or a search would find none of the titles without a word. The open's look through the index
// finds each (on the file as the next start opens it) and rebuilds it without a word.
TEST_F(TitleIndexTest, TheOpenRebuildsAnIndexDamagedInside) {
  // One damage; an engine error or a failed precondition fails this damage alone, and the next
  // damages still run.
  const auto mended = [this](const TitleIndexDamage& damage) {
    TempDir dir;
    const QString path = dir.filePath(u"bibliothek.db"_s);
    {
      Database damaged;
      damaged.Open(path);
      CreateSchema(damaged);
      AddIndexedTitles(damaged);
      for (const QString& sql : damage.statements)
        damaged.ExecuteNative(sql);
      ASSERT_EQ(IntegrityOf(damaged), u"ok"_s);
    }
    // As the start opens it: the file judged from the disk, then the open's work.
    Database db;
    DatabaseFileOpener::Open(db, path, QString());
    EXPECT_EQ(UpdateDB(db, {[] { return 1; }, {}}), 0);
    EXPECT_EQ(m_questions.Texts(), QStringList());
    EXPECT_TRUE(m_platform.messages().empty());
    EXPECT_TRUE(TitleIndex::IsSound(db));
    EXPECT_EQ(TitlesFound(db), kIndexedTitles);
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, SearchTitle) VALUES (99, 'zauberberg neu')"_s);
    db.ExecuteNative(u"UPDATE BooksTab SET SearchTitle='kein berg' WHERE BookID=3"_s);
    db.ExecuteNative(u"DELETE FROM BooksTab WHERE BookID=4"_s);
    EXPECT_EQ(TitlesFound(db), kIndexedTitles - 1);
    EXPECT_EQ(IntegrityOf(db), u"ok"_s);
    EXPECT_FALSE(TitleIndex::Ensure(db));
  };
  for (const TitleIndexDamage& damage : TitleIndexDamages()) {
    SCOPED_TRACE(damage.name);
    EXPECT_NO_THROW(mended(damage));
  }
}

// Damage that the read through the newest title does not meet: a damaged page of terms (found
// by the index's own integrity check), and pages of terms no longer listed in the term table,
// which every search for their terms skips without an error and which the integrity check
// passes.
TEST_F(TitleIndexTest, TheCheckFindsDamageTheReadThroughTheNewestTitleDoesNotMeet) {
  for (const TitleIndexDamage& damage : TermPageDamages()) {
    SCOPED_TRACE(damage.name);
    SetUp();
    // Titles written in one transaction are one segment of several pages; the newest title,
    // written alone, is a segment of its own, whose terms the read meets.
    {
      Transaction transaction(m_db);
      m_db.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                         u"i<500) INSERT INTO BooksTab (SearchTitle) SELECT printf('titel nummer "
                         u"%d', i) FROM n"_s);
      transaction.Commit();
    }
    m_db.ExecuteNative(u"INSERT INTO BooksTab (SearchTitle) VALUES ('aaa neuestes buch')"_s);
    ASSERT_TRUE(TitleIndex::IsSound(m_db));
    for (const QString& sql : damage.statements)
      m_db.ExecuteNative(sql);
    EXPECT_FALSE(TitleIndex::IsSound(m_db));
    EXPECT_TRUE(TitleIndex::Ensure(m_db));
    EXPECT_TRUE(TitleIndex::IsSound(m_db));
    EXPECT_EQ(Found(u"titel nummer"_s).size(), 500u);
  }
}

// The upgrade rebuilds BooksTab when its definition changed, which drops the triggers.
TEST_F(TitleIndexTest, AnUpgradedFileGetsItsIndexBack) {
  m_db.ExecuteNative(u"ALTER TABLE BooksTab ADD COLUMN OldColumn TEXT"_s);
  m_db.ExecuteNative(u"UPDATE InfoTab SET Version=14"_s);
  m_questions.Answer(1); // the notice of the dropped column
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(Found(u"momo"_s), (std::vector<int64_t>{1}));
  m_db.ExecuteNative(u"UPDATE BooksTab SET SearchTitle='Momos Welt' WHERE BookID=1"_s);
  EXPECT_EQ(Found(u"s welt"_s), (std::vector<int64_t>{1}));
}

} // namespace

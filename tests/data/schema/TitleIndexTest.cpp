#include "data/schema/TitleIndex.h"

#include "common/CodeEntryState.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/StructureUpgrade.h"
#include "support/FakePlatform.h"
#include "support/ScriptedQuestions.h"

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
    SetUp();
    for (const QString& sql : statements)
      m_db.ExecuteNative(sql);
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(m_questions.Texts(), QStringList());
    EXPECT_EQ(Found(u"krabat"_s), (std::vector<int64_t>{2}));
    EXPECT_FALSE(TitleIndex::Ensure(m_db));
    m_db.ExecuteNative(u"INSERT INTO BooksTab (BookID, SearchTitle) VALUES (4, 'Zeitgeist')"_s);
    EXPECT_EQ(Found(u"zeitg"_s), (std::vector<int64_t>{4}));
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

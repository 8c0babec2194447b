#include "print/CardScript.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "print/JobScriptRunner.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class CardScriptTest : public ::testing::Test {
protected:
  // Title 1 with eight copies 21 .. 28 whose shelf marks run backwards (M8 .. M1); title 2
  // without copies.
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch')"_s);
    m_db.Execute(u"INSERT INTO BooksTab (BookID, MediumID, Title) VALUES (1, 1, 'T')"_s);
    m_db.Execute(u"INSERT INTO BooksTab (BookID, MediumID, Title) VALUES (2, 1, 'U')"_s);
    for (int32_t copy = 21; copy <= 28; ++copy)
      m_db.Execute(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark) VALUES ("_s +
                   QString::number(copy) + u", 'c"_s + QString::number(copy) + u"', 1, "_s +
                   QString::number(copy) + u", 'M"_s + QString::number(29 - copy) + u"')"_s);
  }

  std::vector<JobScriptEntry> Write(CardKind kind, std::vector<int32_t> records, int32_t lines) {
    return CardScript::ForRecords(&m_db, kind, records, lines, [this] { ++m_steps; });
  }

  FakePlatform m_platform;
  Database m_db;
  int m_steps = 0;
};

TEST_F(CardScriptTest, WritesOneCardPerJob) {
  using Script = std::vector<JobScriptEntry>;
  EXPECT_EQ(Write(CardKind::Labels, {22, 22}, 0), (Script{{kOpSelectCopy, 22},
                                                          {kOpSelectTitle, 1},
                                                          {kOpEmit, -1},
                                                          {kOpSelectCopy, 22},
                                                          {kOpSelectTitle, 1},
                                                          {kOpEmit, -1},
                                                          {kOpEnd, -1}}));
  EXPECT_EQ(Write(CardKind::UserCards, {5}, 0),
            (Script{{kOpSelectUser, 5}, {kOpEmit, -1}, {kOpEnd, -1}}));
  // Without a copy list no closing 18, which would print one more card.
  EXPECT_EQ(
      Write(CardKind::CatalogueCards, {1, 2}, 0),
      (Script{
          {kOpSelectTitle, 1}, {kOpEmit, -1}, {kOpSelectTitle, 2}, {kOpEmit, -1}, {kOpEnd, -1}}));
  EXPECT_EQ(m_steps, 5);
}

TEST_F(CardScriptTest, ACatalogueCardListsItsFirstCopiesByShelfMark) {
  using Script = std::vector<JobScriptEntry>;
  EXPECT_EQ(Write(CardKind::CatalogueCards, {1, 2}, 5), (Script{{kOpSelectTitle, 1},
                                                                {kOpEmit, -1},
                                                                {kOpSelectCopy, 28},
                                                                {kOpEmit, -1},
                                                                {kOpSelectCopy, 27},
                                                                {kOpEmit, -1},
                                                                {kOpSelectCopy, 26},
                                                                {kOpEmit, -1},
                                                                {kOpSelectCopy, 25},
                                                                {kOpEmit, -1},
                                                                {kOpSelectCopy, 24},
                                                                {kOpEmit, -1},
                                                                {kOpBreak, -1},
                                                                {kOpSelectTitle, 2},
                                                                {kOpEmit, -1},
                                                                {kOpBreak, -1},
                                                                {kOpEnd, -1}}));
}

TEST_F(CardScriptTest, LabelsInAdvanceCarryTheNewCodes) {
  const std::vector<JobScriptEntry> script = CardScript::InAdvance(500, 24, [this] { ++m_steps; });
  ASSERT_EQ(script.size(), 49u);
  EXPECT_EQ(script.front(), (JobScriptEntry{kOpSetMediaCodeNumber, 500}));
  EXPECT_EQ(script[46], (JobScriptEntry{kOpSetMediaCodeNumber, 523}));
  EXPECT_EQ(script.back(), (JobScriptEntry{kOpEnd, -1}));
  EXPECT_EQ(m_steps, 24);
}

} // namespace

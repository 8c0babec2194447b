/*
 * Tests CardScript, which turns a list of record IDs into a job script of (operation, argument)
 * entries that ends with kOpEnd. It calls a step callback once per card. SetUp gives title 1 eight
 * copies, 21 to 28, whose shelf marks run backwards, and leaves title 2 without copies. Write
 * passes records and an optional line count for a catalogue card's list, and counts the callback's
 * steps in m_steps. The expected scripts show the order of entries for labels, user cards and
 * catalogue cards, and for labels printed in advance.
 */
#include "print/CardScript.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "print/JobScriptRunner.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <optional>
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
    // Copy 21 gets mark M8 and copy 28 gets M1 (29 - copy), so ordering by mark reverses the copy
    // IDs. Each copy also gets its own MCode c21 .. c28.
    for (int32_t copy = 21; copy <= 28; ++copy)
      m_db.Execute(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Mark) VALUES ("_s +
                   QString::number(copy) + u", 'c"_s + QString::number(copy) + u"', 1, "_s +
                   QString::number(copy) + u", 'M"_s + QString::number(29 - copy) + u"')"_s);
  }

  // An empty optional for lines means the layout has no list, and a value, even 0, means it has
  // one.
  std::vector<JobScriptEntry> Write(CardKind kind, std::vector<int32_t> records,
                                    std::optional<int32_t> lines) {
    return CardScript::ForRecords(&m_db, kind, records, lines, [this] { ++m_steps; });
  }

  FakePlatform m_platform;
  Database m_db;
  // Incremented by the step callback. Tests reset it when they reuse the fixture.
  int m_steps = 0;
};

TEST_F(CardScriptTest, WritesOneCardPerJob) {
  using Script = std::vector<JobScriptEntry>;
  // A label selects the copy and then its title (copy 22 belongs to title 1) before emitting. A
  // record given twice yields two cards. Operations without an argument carry -1.
  EXPECT_EQ(Write(CardKind::Labels, {22, 22}, std::nullopt), (Script{{kOpSelectCopy, 22},
                                                                     {kOpSelectTitle, 1},
                                                                     {kOpEmit, -1},
                                                                     {kOpSelectCopy, 22},
                                                                     {kOpSelectTitle, 1},
                                                                     {kOpEmit, -1},
                                                                     {kOpEnd, -1}}));
  // A user card only selects the user. User 5 is not in the fixture's tables, yet its entry is
  // still written.
  EXPECT_EQ(Write(CardKind::UserCards, {5}, std::nullopt),
            (Script{{kOpSelectUser, 5}, {kOpEmit, -1}, {kOpEnd, -1}}));
  // Three steps in total: two label records in the first call and one user record in the second.
  EXPECT_EQ(m_steps, 3);
}

TEST_F(CardScriptTest, ACatalogueCardClosesItsListWhenTheLayoutHasOne) {
  using Script = std::vector<JobScriptEntry>;
  struct Case {
    const char* name;
    std::optional<int32_t> lines;
    Script script;
  };
  const Case cases[] = {
      // Without a list no 18, which would print one more card.
      {"no list",
       std::nullopt,
       {{kOpSelectTitle, 1}, {kOpEmit, -1}, {kOpSelectTitle, 2}, {kOpEmit, -1}, {kOpEnd, -1}}},
      // A list of no lines still ends at its 18, so it does not read the next card's rows.
      {"a list of no lines",
       0,
       {{kOpSelectTitle, 1},
        {kOpEmit, -1},
        {kOpBreak, -1},
        {kOpSelectTitle, 2},
        {kOpEmit, -1},
        {kOpBreak, -1},
        {kOpEnd, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per case, so each case counts its own two records.
    m_steps = 0;
    EXPECT_EQ(Write(CardKind::CatalogueCards, {1, 2}, c.lines), c.script);
    // The callback runs once per title, whether or not a list follows.
    EXPECT_EQ(m_steps, 2);
  }
}

TEST_F(CardScriptTest, ACatalogueCardListsItsFirstCopiesByShelfMark) {
  using Script = std::vector<JobScriptEntry>;
  // With five lines the list takes the copies with marks M1 .. M5, which are copies 28 down to 24,
  // then closes with kOpBreak. Title 2 has no copies, so its list is only the break.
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
  // 24 labels starting at code number 500. Each label takes two entries, and the script has one
  // closing entry, so 24 * 2 + 1 = 49.
  const std::vector<JobScriptEntry> script = CardScript::InAdvance(500, 24, [this] { ++m_steps; });
  ASSERT_EQ(script.size(), 49u);
  EXPECT_EQ(script.front(), (JobScriptEntry{kOpSetMediaCodeNumber, 500}));
  // The last label's code sits at index 2 * 23 = 46 and is 500 + 23 = 523.
  EXPECT_EQ(script[46], (JobScriptEntry{kOpSetMediaCodeNumber, 523}));
  EXPECT_EQ(script.back(), (JobScriptEntry{kOpEnd, -1}));
  // One step per label, not per entry.
  EXPECT_EQ(m_steps, 24);
}

} // namespace
